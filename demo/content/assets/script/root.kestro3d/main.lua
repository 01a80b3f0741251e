-- The main script: start-up hands over here once every script, sound and effect pack is registered.
local Main = {}

function Main.Main()
    Main.started = true
    print(string.format("demo: Lua Main started: main %d, build %d, resources %s from %s/%s, defines '%s'",
        Main.mainVersion, Main.buildVersion, Main.resourceVersion, Main.resourceHost, Main.projectFolder,
        Main.startupDefines))
    require("demo.flow").Run(Main)
end

return Main
