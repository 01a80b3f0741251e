-- The demo's input window: a recycled list, two fields, a zoomable map, a press-and-hold button, a
-- drag-and-drop pair and a photo button. Every answer is printed, so a run shows what the player's hands
-- reached; demo.input opens it and waits for the back key.
local UIInputDemo = {}
UIInputDemo.__index = UIInputDemo

local ITEMS = 40

local function say(fmt, ...) print("demo: " .. string.format(fmt, ...)) end

function UIInputDemo:New()
    return setmetatable({}, self)
end

function UIInputDemo:Find(path)
    return self.gameObject.transform:Find("Bg/" .. path).sceneObject
end

function UIInputDemo:Awake()
    UIInputDemo.current = self
    self.engaged = false
    self:SetUpList()
    for _, name in ipairs({"Field", "Field2"}) do
        UiLuaEvent.InputFieldEndEdit(self:Find(name), self, function(self, go, text)
            say("%s echoes '%s'", go.name, text)
        end)
    end
    local hold = self:Find("Hold"):GetComponent("PressGapEvent")
    self.repeats = 0
    hold.pressAction = function() self.repeats = self.repeats + 1 end
    hold.releaseAction = function()
        say("held: %d repeat(s)", self.repeats)
        self.repeats = 0
    end
    self:Find("Drop"):GetComponent("UIDragDropObject").onDropAction = function(dropped)
        say("%s dropped on Drop", dropped.name)
    end
    UiLuaEvent.ButtonClick(self:Find("Photo"), self, self.PickPhoto)
    coroutine.start(function() self:WatchMap() end)
end

function UIInputDemo:Show()
    say("window UIInputDemo showing")
end

-- Says the map's zoom each time it settles at a new one (a pinch, then the ease back into range).
function UIInputDemo:WatchMap()
    local reported, last = 1, 1
    while not IsNull(self.gameObject) do
        local scale = self:MapScale()
        if math.abs(scale - reported) > 0.01 and scale == last then
            reported = scale
            say("map zoomed to %.2f", scale)
        end
        last = scale
        coroutine.step(1)
    end
end

function UIInputDemo:SetUpList()
    local loop = self:Find("List/Content"):GetComponent("UILoop")
    loop.onUpdate = UILoop.UILoopCallBack(function(self, index, cell)
        cell.transform:Find("Text"):GetComponent("Text").text = string.format("item %02d", index + 1)
    end, self)
    loop.ItemsCount = ITEMS
    self.loop = loop
    local reported = 0
    UiLuaEvent.ScrollRectValueChange(self:Find("List"), self, function(self, go, position)
        -- One line per tenth of the list scrolled, so a drag does not print every frame. The list's own
        -- layout reports the top; a player has taken part once it moved away from there.
        local tenth = math.floor((1 - position.y) * 10 + 0.5)
        if tenth ~= reported then
            reported = tenth
            self.engaged = true
            say("list scrolled to %d%%, item %02d at the top", tenth * 10, self:FirstShown())
        end
    end)
end

-- The item whose cell sits highest in the view.
function UIInputDemo:FirstShown()
    local content = self:Find("List/Content").transform
    return math.floor(content.anchoredPosition.y / 46) + 1
end

function UIInputDemo:PickPhoto()
    say("photo asked for")
    SDKImpl.instance:PickImageFromGallery(function(texture, path)
        if IsNull(texture) then
            say("no photo picked")
        else
            say("photo picked: %dx%d, a JPEG copy at %s", texture.width, texture.height, path)
        end
    end, 512, 512, 75)
end

function UIInputDemo:MapScale()
    return self:Find("Map/Wrapper").transform.localScale.x
end

function UIInputDemo:ShowDone()
    self:Find("Done"):SetActive(true)
end

return UIInputDemo
