-- The main script: start-up hands over here once every script, sound and effect pack is registered.
local Main = {}

function Main.Main()
    Main.started = true
    print(string.format("demo: Lua Main started: main %d, build %d, resources %s from %s/%s, defines '%s'",
        Main.mainVersion, Main.buildVersion, Main.resourceVersion, Main.resourceHost, Main.projectFolder,
        Main.startupDefines))
    -- The PC edition signs in through its account SDK; the phone edition plays the game session.
    if KestroEngine.Application.platform == "Windows" then
        local ran, done = pcall(require("demo.pcsdk").Run, Main)
        if not ran then print("demo: PC edition failed: " .. tostring(done)) end
        print("demo: PC edition done, quitting")
        Quit()
        return
    end
    require("demo.engine").Start()
    require("demo.input").Start(Main)
    -- Scene demos, run by the flow after the window and before the game session.
    Main.extras = {require("demo.level")}
    require("demo.flow").Run(Main)
end

return Main
