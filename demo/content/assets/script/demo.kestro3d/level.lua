-- The demo's small level, from its pack: a baked navigation mesh, the player and two other units with
-- box models. The guard and the scout walk across the level so that their paths cross, steering round
-- each other; the camera follows the player; once the camera sees the guard its head name, HP bar and a
-- talk bubble show; then a camera clip from the camera pack plays and ends with its callback. One
-- "demo:" line for each.
local level = {}

local LEVEL_PACK = "assets/scenes/demolevel.kestro3d"
local CAMERA_PACK = "assets/camera.kestro3d"
local LIMIT = 15  -- real seconds allowed for each step

local function now() return KestroEngine.Time.realtimeSinceStartup end

local function awaitUntil(done, seconds)
    local limit = now() + seconds
    while not done() do
        if now() > limit then return false end
        coroutine.step(1)
    end
    return true
end

local function unitOf(name)
    local object = KestroEngine.SceneObject.Find(name)
    return object and object:GetComponent("Unit")
end

local function walk(guard, scout)
    guard:MoveTo(Vector3.New(20, 0, 12.6))
    scout:MoveTo(Vector3.New(4, 0, 12))
    local closest = math.huge
    local arrived = awaitUntil(function()
        closest = math.min(closest, Vector3.Distance(guard.position, scout.position))
        return not guard.isNavMoving and not scout.isNavMoving
    end, LIMIT)
    local g, s = guard.position, scout.position
    print(string.format("demo: units Guard and Scout %s, %.2f m apart at the closest; Guard at (%.1f, %.1f), Scout at (%.1f, %.1f)",
        arrived and "crossed paths" or "did not arrive", closest, g.x, g.z, s.x, s.z))
    return arrived
end

local function headGui(guard)
    guard:SetGuiName("Guard")
    guard:SetGuiHp(0.8)
    if not awaitUntil(function() return guard.isVisible end, LIMIT) then
        print("demo: unit Guard never came into the camera's view")
        return false
    end
    guard:SetGuiTalk("Halt! Who goes there?", 3)
    coroutine.step(1)
    print("demo: unit Guard visible, head GUI shown: name, HP bar and talk bubble")
    return true
end

local function cameraClip(camera)
    local bundle = AssetBundleManager.LoadBundleAsync(CAMERA_PACK)
    if not awaitUntil(function() return bundle.isDone end, LIMIT) or not bundle.assetBundle then
        print("demo: camera pack not loaded: " .. tostring(bundle.downloadingError))
        return false
    end
    camera:InitializeFromAssetBundle(bundle.assetBundle)
    local finished = false
    camera:PlayAnimation("Intro", function() finished = true end, true, false)
    local ended = awaitUntil(function() return finished end, LIMIT)
    print(string.format("demo: camera animation Intro %s, isDone %s",
        ended and "finished and its callback ran" or "did not finish", tostring(camera.isDone)))
    return ended
end

function level.Run(main)
    local load = AssetBundleManager.LoadLevelAsync(LEVEL_PACK, "DemoLevel", true)
    if not awaitUntil(function() return load.isDone end, LIMIT) then
        print("demo: level DemoLevel did not load")
        return false
    end
    local player, guard, scout = unitOf("Player"), unitOf("Guard"), unitOf("Scout")
    if not (player and guard and scout) then
        print("demo: level DemoLevel lacks its units")
        return false
    end
    print("demo: level DemoLevel loaded with its navigation mesh and the units Player, Guard and Scout")

    Unit.navCollisionType = 1  -- units steer round each other while they move
    for _, unit in ipairs({player, guard, scout}) do unit.navEnable = true end
    local camera = CameraManager.instance
    player.cameraYaw = 180  -- looking north over the level
    camera.attachUnit = player

    local ok = walk(guard, scout)
    ok = headGui(guard) and ok
    ok = cameraClip(camera) and ok
    main.levelDone = ok
    return ok
end

return level
