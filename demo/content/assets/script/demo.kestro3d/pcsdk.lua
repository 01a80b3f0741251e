-- The PC edition's session: signs in through the PC account SDK behind SDKImpl, whose windows the player
-- (the input script) fills in, then shows the float ball, reports a role level-up, follows the player
-- into the user centre and out again, and quits. Prints one "demo:" line per step.
local json = require("cjson.safe")

local pc = {}

local LOGIN_SECONDS = 60  -- real time allowed for the player to sign in
local STEP_SECONDS = 30
local FLOAT_BALL = "UIFloatBallWindowsTrelvikSDK"
local USER_CENTRE = "UIUserCenterWindowsTrelvikSDK"

local function now() return KestroEngine.Time.realtimeSinceStartup end

local function awaitUntil(done, seconds)
    local limit = now() + seconds
    while not done() do
        if now() > limit then return false end
        coroutine.step(1)
    end
    return true
end

local function await(signal)
    while not signal.isDone do coroutine.step(1) end
end

-- Runs the PC session; true when every step was seen.
function pc.Run(main)
    coroutine.step(1)
    if UILoading then await(UILoading.WaitForEndAsync(0.2)) end

    local sdk = SDKImpl.instance
    local login
    sdk.sdkCallback = function(text)
        local answer = json.decode(text)
        if type(answer) == "table" and answer.key == "OnLogin" then login = answer end
    end
    sdk:Initialize("{}")
    sdk:Login("{}")
    print("demo: PC edition: SDKImpl.Login asked the account SDK to sign in")
    if not awaitUntil(function() return login ~= nil end, LOGIN_SECONDS) then
        print("demo: PC edition: no OnLogin within " .. LOGIN_SECONDS .. " s")
        return false
    end
    -- The token is the player's credential: only its length is shown.
    print(string.format("demo: PC edition: OnLogin code %s, uid %s, token of %d characters, nickname %s",
        tostring(login.code), tostring(login.uid), #tostring(login.token), tostring(login.nickname)))
    if login.code ~= 0 then return false end
    main.pcSignedIn = true

    if not awaitUntil(function() return UIManager.IsShow(FLOAT_BALL) end, STEP_SECONDS) then
        print("demo: PC edition: the float ball did not show")
        return false
    end
    print("demo: PC edition: float ball shown")

    sdk:UploadRoleInfo(json.encode({key = "levelUp", roleID = "r-" .. login.uid, roleName = "DemoHero",
        roleLevel = "2", rolePower = "1200", serverID = "1", serverName = "Demo"}))
    print("demo: PC edition: reported role DemoHero's level-up to level 2")

    if not awaitUntil(function() return UIManager.IsShow(USER_CENTRE) end, STEP_SECONDS) then
        print("demo: PC edition: the user centre was not opened from the float ball")
        return false
    end
    print("demo: PC edition: user centre opened from the float ball")
    if not awaitUntil(function() return not UIManager.IsShow(USER_CENTRE) end, STEP_SECONDS) then
        print("demo: PC edition: the user centre was not closed")
        return false
    end
    print("demo: PC edition: user centre closed")
    main.pcDone = true
    return true
end

return pc
