-- The player's hands in the demo: the input window, the app going to the background and coming back,
-- a voice message and a location reading from the desktop's stand-ins, and the back key, which ends a
-- run that a player (the input script) takes part in.
local input = {}

local function say(fmt, ...) print("demo: " .. string.format(fmt, ...)) end
local function now() return KestroEngine.Time.realtimeSinceStartup end

local function waitUntil(done, seconds)
    local limit = now() + seconds
    while not done() do
        if now() > limit then return false end
        coroutine.step(1)
    end
    return true
end

local function chain(name, after)
    local before = _G[name]
    _G[name] = function(...)
        if before then before(...) end
        after(...)
    end
end

chain("OnApplicationPause", function() say("the app went to the background") end)
chain("OnApplicationActive", function() say("the app is back") end)

local function listenToVoice()
    local sdk = SDKImpl.instance
    sdk:Voice_AddUploadCallback(function(fileId, path) sdk:SpeechToText(fileId) end)
    sdk:Voice_AddTranslateCallback(function(fileId, text) say("voice message %s says '%s'", fileId, text) end)
    sdk:Voice_Login("DemoPlayer", 1)
    sdk:Voice_Record()
    coroutine.wait(0.3)
    sdk:Voice_StopRecord()
end

local function locate()
    LocationTool.Start(10, 1)
    if waitUntil(function() return LocationTool.status ~= 1 end, 5) and LocationTool.status == 2 then
        say("location: %.4f, %.4f (within %g m)", LocationTool.latitude, LocationTool.longitude,
            LocationTool.horizontalAccuracy)
    else
        say("no location (status %d)", LocationTool.status)
    end
    LocationTool.Stop()
end

-- Opens the window once the loading screen is gone.
function input.Start(main)
    coroutine.start(function()
        waitUntil(function() return main.loadingDone end, 60)
        local signal = UIManager.ShowAsync("UIInputDemo")
        waitUntil(function() return signal.isDone end, 30)
        input.shownAt = now()
        say("window UIInputDemo shown: %s", tostring(UIManager.IsShow("UIInputDemo")))
        listenToVoice()
        locate()
    end)
end

-- Before the game quits on its own: when a player is at the window, say so and leave the end to the back
-- key (the native SDK's quit), else quit at once.
function input.BeforeQuit()
    local window = require("UI.UIInputDemo")
    -- A player starts within a few seconds of the window showing (slower builds included).
    waitUntil(function() return input.shownAt end, 30)
    waitUntil(function()
        return (window.current and window.current.engaged) or now() > (input.shownAt or 0) + 5
    end, 40)
    if not (window.current and window.current.engaged) then return end
    window.current:ShowDone()
    say("waiting for the back key")
    waitUntil(function() return false end, 30)
    say("no back key came")
end

return input
