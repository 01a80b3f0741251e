-- The demo's game loop: takes the loading bar from where start-up left it to the end, opens the demo
-- window, plays a short session on the demo game server and quits after a short look.
local flow = {}

local function await(signal)
    while not signal.isDone do coroutine.step(1) end
end

function flow.Run(main)
    coroutine.step(1)
    if UILoading then
        UILoading.SetTip("正在进入游戏...")
        await(UILoading.WaitForEndAsync(0.2))
        main.loadingDone = true
        print("demo: loading bar at the end, loading window hidden")
    else
        print("demo: UILoading is not visible to scripts in this build")
    end

    if UIManager then
        -- The busy indicator from the app package covers the window's load.
        if UISmallLoading then UISmallLoading.Begin() end
        await(UIManager.ShowAsync("UIDemo"))
        if UISmallLoading then
            UISmallLoading.End()
            print("demo: busy indicator shown while the window loaded")
        end
        main.windowShown = UIManager.IsShow("UIDemo")
        print(string.format("demo: window UIDemo shown: %s", tostring(main.windowShown)))
    else
        print("demo: UIManager is not visible to scripts in this build")
    end

    for _, extra in ipairs(main.extras or {}) do
        local ran, result = pcall(extra.Run, main)
        if not ran then print("demo: a scene demo failed: " .. tostring(result)) end
    end

    -- Protected, so that a fault in the session still ends the demo here rather than at its time limit.
    local ran, result = pcall(require("demo.session").Run, main)
    main.sessionDone = ran and result
    if not ran then print("demo: the game session failed: " .. tostring(result)) end

    require("demo.input").BeforeQuit()
    coroutine.wait(0.5)
    print("demo: done, quitting")
    Quit()
end

return flow
