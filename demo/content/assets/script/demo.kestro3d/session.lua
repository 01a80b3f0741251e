-- The demo's session on the demo game server. The resource host says where that server is
-- (<project folder>/game_server.json, beside the start-up manifest); the session logs in, pings, says one
-- chat line and moves once, prints one "demo:" line per answer and closes.
local json = require("cjson.safe")

local session = {}

local ANSWER_SECONDS = 10  -- real time allowed for each answer
local PLAYER_NAME = "DemoPlayer"

local function now() return KestroEngine.Time.realtimeSinceStartup end

-- Steps frames until `done()` holds; false when `seconds` of real time pass first.
local function awaitUntil(done, seconds)
    local limit = now() + seconds
    while not done() do
        if now() > limit then return false end
        coroutine.step(1)
    end
    return true
end

local function serverAddress(main)
    local url = string.format("http://%s/%s/game_server.json", main.resourceHost, main.projectFolder)
    local request = KestroEngine.Networking.WebRequest.Get(url)
    request:SendWebRequest()
    if not awaitUntil(function() return request.isDone end, ANSWER_SECONDS) then
        request:Abort()
        return nil, "no answer from " .. url
    end
    if request.responseCode ~= 200 then
        local error = request.error ~= "" and ", " .. tostring(request.error) or ""
        return nil, string.format("no game server listed at %s (%d%s)", url, request.responseCode, error)
    end
    local address = json.decode(request.text)
    if type(address) ~= "table" or type(address.host) ~= "string" or type(address.port) ~= "number" then
        return nil, url .. " names no host and port"
    end
    return address.host, address.port
end

local function describe(answer)
    local cmd = answer.cmd
    if cmd == "welcome" then
        return string.format("welcome: player %s is id %d, motd '%s'", answer.name, answer.id, answer.motd)
    elseif cmd == "pong" then
        return string.format("pong: seq %d", answer.seq)
    elseif cmd == "chat" then
        return string.format("chat from %s: %s", answer.name, answer.text)
    elseif cmd == "state" then
        local places = {}
        for _, p in ipairs(answer.players) do
            places[#places + 1] = string.format("%s (%d) at (%g, %g, %g)", p.name, p.id, p.x, p.y, p.z)
        end
        return string.format("state: %d player(s): %s", #answer.players, table.concat(places, ", "))
    elseif cmd == "error" then
        return "error: " .. tostring(answer.message)
    end
    return "answer: " .. tostring(cmd)
end

-- Plays the session; true when every request got its answer.
function session.Run(main)
    if not (GameNet and GameNet.TcpClient) then
        print("demo: GameNet.TcpClient is not visible to scripts in this build")
        return false
    end
    local host, port = serverAddress(main)
    if not host then
        print("demo: " .. port)
        return false
    end

    local status, bodies = "connecting", {}
    local client = GameNet.TcpClient.Create("demo",
        function() status = "connected" end,
        function() status = "failed" end,
        function(bytes) bodies[#bodies + 1] = bytes end,
        function() status = "disconnected" end)
    if client:Connect(host, port) == 0 then
        print(string.format("demo: no connection started to the game server at %s:%d", host, port))
        return false
    end
    awaitUntil(function() return status ~= "connecting" end, ANSWER_SECONDS)
    if status ~= "connected" then
        print(string.format("demo: connecting to the game server at %s:%d: %s", host, port, status))
        client:Close()
        return false
    end
    print(string.format("demo: connected to the game server at %s:%d", host, port))

    -- Sends one request and waits for the answer named `expected` (or an error); ticks pass by unprinted.
    local function ask(request, expected)
        client:Send(json.encode(request))
        local answer
        awaitUntil(function()
            while not answer and #bodies > 0 do
                local body = table.remove(bodies, 1)
                local decoded = json.decode(body)
                if type(decoded) ~= "table" then
                    print("demo: the game server sent a body that is not JSON: " .. #body .. " bytes")
                elseif decoded.cmd == expected or decoded.cmd == "error" then
                    answer = decoded
                end
            end
            return answer ~= nil or status ~= "connected"
        end, ANSWER_SECONDS)
        if not answer then
            print(string.format("demo: no %s from the game server (%s)", expected, status))
            return false
        end
        print("demo: game server " .. describe(answer))
        return answer.cmd == expected
    end

    local ok = ask({cmd = "login", name = PLAYER_NAME}, "welcome")
        and ask({cmd = "ping", seq = 1}, "pong")
        and ask({cmd = "chat", text = "hello from the Lua demo"}, "chat")
        and ask({cmd = "move", x = 12.5, y = 0, z = -3}, "state")
    client:Close()
    print("demo: game server connection closed")
    return ok
end

return session
