-- The demo's look at engine classes that scripts reach directly: a ray from the UI camera, the input
-- state, an audio source and a font's texture rebuilds. Runs beside the demo's flow and prints what it saw.
local engine = {}
local E = KestroEngine

local function uiCamera()
    return UIManager and UIManager.uiCamera
end

local function castFromUiCamera()
    local cam = uiCamera()
    if not cam then
        print("demo: engine: no UI camera to cast a ray from")
        return
    end
    local centre = Vector3.New(E.Screen.width / 2, E.Screen.height / 2, 0)
    local ray = cam:ScreenPointToRay(centre)
    local hit = E.Physics.Raycast(ray, 1000, E.Physics.AllLayers)
    print(string.format("demo: engine: UI camera field of view %.0f, %s; ray from the screen centre goes (%.2f, %.2f, %.2f), hits a collider: %s",
        cam.fieldOfView, cam.orthographic and "orthographic" or "perspective",
        ray.direction.x, ray.direction.y, ray.direction.z, tostring(hit)))
end

local function reportInput()
    local mouse = E.Input.mousePosition
    print(string.format("demo: engine: input has %d touches, mouse at (%.0f, %.0f), any key held %s, escape down %s",
        E.Input.touchCount, mouse.x, mouse.y, tostring(E.Input.anyKey), tostring(E.Input.GetKey(E.KeyCode.Escape))))
end

local function playBeep()
    local speaker = E.SceneObject.New("DemoSpeaker")
    local source = speaker:AddComponent("AudioSource")
    source.playOnAwake = false
    -- The clip class is registered on first need.
    local AudioClip = require("KestroEngine.AudioClip")
    source.clip = AudioClip.Create("demo_beep", 44100, 1, 44100)
    source.volume = 0.5
    source:Play()
    coroutine.step(10)
    print(string.format("demo: engine: audio source playing %s, %.2f s into a %.1f s clip at volume %.1f",
        tostring(source.isPlaying), source.time, source.clip.length, source.volume))
    E.Object.Destroy(speaker)
end

-- Texts ask their fonts for their characters; a font that gains any rebuilds its texture once.
local function watchFontRebuilds()
    local rebuilt = {}
    E.Font.textureRebuilt = function(font) rebuilt[#rebuilt + 1] = font.name end
    local font = E.Font.Named("DemoProbe")
    font:RequestCharactersInTexture("Kestro")
    coroutine.step(2)
    font:RequestCharactersInTexture("Kes")
    coroutine.step(2)
    E.Font.textureRebuilt = nil
    local probes = 0
    for _, name in ipairs(rebuilt) do
        if name == "DemoProbe" then probes = probes + 1 end
    end
    print(string.format("demo: engine: font DemoProbe rebuilt its texture %d time(s), holds 'K' %s and 'z' %s",
        probes, tostring(font:HasCharacter(string.byte("K"))), tostring(font:HasCharacter(string.byte("z")))))
end

function engine.Start()
    coroutine.start(function()
        -- The window manager sets up its camera while the loading window finishes.
        local waited = 0
        while not uiCamera() and waited < 300 do
            coroutine.step(1)
            waited = waited + 1
        end
        local ok, err = pcall(function()
            castFromUiCamera()
            reportInput()
            playBeep()
            watchFontRebuilds()
        end)
        if not ok then print("demo: engine: failed: " .. tostring(err)) end
    end)
end

return engine
