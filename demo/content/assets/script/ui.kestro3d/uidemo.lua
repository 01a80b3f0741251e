-- The demo's one window: a Lua-scripted window that greets the player and counts its frames.
local UIDemo = {}
UIDemo.__index = UIDemo

function UIDemo:New()
    return setmetatable({}, self)
end

function UIDemo:Awake()
    self.title = self.gameObject.transform:Find("Bg/Text_title")
    print("demo: window " .. self.gameObject.name .. " created by " .. self.component.scriptFullPath)
end

function UIDemo:Show()
    print("demo: window UIDemo showing")
end

return UIDemo
