/*
 * Runs Lua snippets against cameras, physics, animators, input, materials, audio, fonts and engine
 * events, and compares the results as strings. A test usually builds its scene in C++, hands
 * components to Lua as globals, runs a script and steps the harness where the engine needs a frame
 * to react. Input, the UI camera and the event callbacks are state shared beyond one scene, so the
 * tests reset them when they are done.
 */
#include <string>
#include <thread>

#include "engine/assets/AudioClip.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Unit.h"
#include "tests/script/LuaHostFixture.h"
#include "ui/UIManager.h"

namespace ScriptTest {

using namespace KestroEngine;

// Scripts drive the engine's classes through the client's binder, on the engine's own frames.
class EngineClassesLuaTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        Start();
        Run("E = KestroEngine");
    }
    // Injected keys and touches live in static engine state and would still be held down in the
    // next test.
    void TearDown() override {
        Input::Reset();
        LuaHostFixture::TearDown();
    }
    // The global refers to a component of a scene object, so the test keeps that object's Ref in a
    // local variable for as long as scripts use the name.
    template <class T>
    void Set(const char* name, T* object) {
        KestroLua::Push(L(), object);
        lua_setglobal(L(), name);
    }
    Ref<SceneObject> Object(const char* name, Vector3 at = {}) {
        Ref<SceneObject> go = SceneObject::Create(name);
        go->transform().setPosition(at);
        return go;
    }
};

TEST_F(EngineClassesLuaTest, CameraConvertsBetweenScreenAndWorldAndCastsRays) {
    Ref<SceneObject> eye = Object("Eye");
    Set("cam", eye->AddComponent<Camera>());
    Run(R"(
        cam.fieldOfView = 90
        centre = Vector3.New(E.Screen.width / 2, E.Screen.height / 2, 10)
        world = cam:ScreenToWorldPoint(centre)
        back = cam:WorldToScreenPoint(Vector3.New(0, 0, 10))
        ray = cam:ScreenPointToRay(Vector3.New(E.Screen.width / 2, E.Screen.height / 2, 0))
        -- At 90 degrees the top edge of the view at depth 10 is 10 units up.
        top = cam:ViewportToWorldPoint(Vector3.New(0.5, 1, 10))
    )");
    EXPECT_EQ(Eval("cam.fieldOfView"), "90");
    // The camera stands at the origin and looks along +z, so the middle of the screen at depth 10
    // is the world point (0, 0, 10). Converting that point back must give the starting pixel
    // again.
    EXPECT_EQ(Eval("string.format('%.3f %.3f %.3f', world.x, world.y, world.z)"), "0.000 0.000 10.000");
    EXPECT_EQ(Eval("math.abs(back.x - centre.x) < 1e-3 and math.abs(back.y - centre.y) < 1e-3"), "true");
    EXPECT_EQ(Eval("string.format('%.3f %.3f', ray.direction.z, top.y)"), "1.000 10.000");
    EXPECT_EQ(Eval("cam.clearFlags == E.CameraClearFlags.Skybox"), "true");
}

TEST_F(EngineClassesLuaTest, PhysicsRayCastSeesOnlyTheMaskedLayers) {
    Ref<SceneObject> wall = Object("Wall", {0, 0, 10});
    wall->setLayer(8);
    auto* box = wall->AddComponent<BoxCollider>();
    box->setSize({4, 4, 1});
    Set("box", box);
    // The box is 1 deep and centred at z = 10, so its front face is at 9.5: the ray hits at
    // distance 9.50 and the ray of length 5 falls short. Bit 8 of the mask selects the wall's
    // layer and bit 9 misses it. The overlap sphere at z = 9 with radius 1 reaches 10, past the
    // face, and its mask of -1 takes in all layers.
    Run(R"(
        ray = Ray.New(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1))
        hitOn, hit = E.Physics.Raycast(ray, 100, 2 ^ 8)
        hitOff, none = E.Physics.Raycast(ray, 100, 2 ^ 9)
        short = E.Physics.Raycast(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1), 5)
        swept, sweep = E.Physics.SphereCast(Vector3.New(1.8, 0, 0), 0.5, Vector3.New(0, 0, 1), 100, 2 ^ 8)
        near = E.Physics.OverlapSphere(Vector3.New(0, 0, 9), 1, -1)
    )");
    EXPECT_EQ(Eval("hitOn and hit.collider == box and hit.transform == box.transform"), "true");
    EXPECT_EQ(Eval("string.format('%.2f', hit.distance)"), "9.50");
    EXPECT_EQ(Eval("tostring(hitOff) .. ' ' .. tostring(none) .. ' ' .. tostring(short)"), "false nil false");
    EXPECT_EQ(Eval("swept and sweep.collider == box"), "true");
    EXPECT_EQ(Eval("#near == 1 and near[1] == box"), "true");
}

TEST_F(EngineClassesLuaTest, AnimatorPlaysStatesAndHoldsParameters) {
    constexpr const char* kController = R"({
      "parameters": [{"name": "index", "default": 0}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Attack", "length": 1}]}]
    })";
    std::string error;
    Ref<AnimatorController> controller = AnimatorController::FromJson(kController, &error);
    ASSERT_TRUE(controller) << error;
    Ref<SceneObject> model = Object("Model");
    auto* animator = model->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);
    Set("anim", animator);
    Run(R"(
        anim:SetInteger("index", 7)
        anim:Play("Attack")
        info = anim:GetCurrentAnimatorStateInfo(0)
    )");
    EXPECT_EQ(Eval("anim:GetInteger('index') .. ' ' .. anim:GetInteger(E.Animator.StringToHash('index'))"),
              "7 7");
    // Lua's "and" yields its last operand when the earlier ones hold, so the result is the length
    // 1 only if the name checks pass as well.
    EXPECT_EQ(Eval("info:IsName('Attack') and not info:IsName('Idle') and info.length"), "1");
    EXPECT_EQ(Eval("info.fullPathHash == E.Animator.StringToHash('Base Layer.Attack')"), "true");
    harness->StepSeconds(0.5);
    // The state is fetched again because info was taken before the step. Half a second into the 1
    // second Attack is 0.5, whereas Idle with its length of 2 would be at about 0.25.
    EXPECT_EQ(Eval("string.format('%.1f', anim:GetCurrentAnimatorStateInfo(0).normalizedTime)"), "0.5");
    EXPECT_EQ(Eval("anim:HasState(0, E.Animator.StringToHash('Base Layer.Idle'))"), "true");
}

TEST_F(EngineClassesLuaTest, InputReportsInjectedKeysAndTouches) {
    Input::InjectKey("space", true);
    Input::InjectKey("d", true);
    Input::InjectTouch(3, TouchPhase::Began, {100, 200});
    // Injected input becomes visible to scripts with the next frame, so each injection is followed
    // by a step before it is read.
    harness->Step();
    EXPECT_EQ(Eval("E.Input.GetKey(E.KeyCode.Space) and E.Input.GetKeyDown('space') and E.Input.anyKey"),
              "true");
    // The held d key drives the Horizontal axis to 1, and no key for Vertical is down.
    EXPECT_EQ(Eval("E.Input.GetAxisRaw('Horizontal') .. ' ' .. E.Input.GetAxis('Vertical')"), "1 0");
    EXPECT_EQ(Eval("E.Input.touchCount"), "1");
    Run("t = E.Input.GetTouch(0)");
    EXPECT_EQ(Eval("t.fingerId .. ' ' .. t.position.x .. ' ' .. t.position.y"), "3 100 200");
    EXPECT_EQ(Eval("t.phase == E.Input.TouchPhase.Began"), "true");
    harness->Step();
    // Held keys stay down; "down" lasts one frame.
    EXPECT_EQ(Eval("tostring(E.Input.GetKey(E.KeyCode.Space)) .. ' ' .. "
                   "tostring(E.Input.GetKeyDown(E.KeyCode.Space))"),
              "true false");
    Input::InjectMouseButton(0, true);
    harness->Step();
    // The mouse button is reported both as a button and as the key code Mouse0.
    EXPECT_EQ(Eval("E.Input.GetMouseButtonDown(0) and E.Input.GetKeyDown(E.KeyCode.Mouse0)"), "true");
    EXPECT_EQ(ErrorOf("E.Input.GetAxis('Jump')").find("Input Axis Jump is not setup") != std::string::npos,
              true);
}

TEST_F(EngineClassesLuaTest, MaterialColourAndRendererOwnCopy) {
    Ref<SceneObject> crate = Object("Crate");
    Set("renderer", crate->AddComponent<MeshRenderer>());
    Run(R"(
        shared = E.Material.New(E.Shader.Find("Standard"))
        renderer.sharedMaterial = shared
        own = renderer.material
        own.color = Color.New(1, 0, 0, 1)
        own:SetFloat("_Glossiness", 0.25)
    )");
    EXPECT_EQ(Eval("own.color.r .. ' ' .. own.color.g .. ' ' .. shared.color.r"), "1 0 0");
    EXPECT_EQ(Eval("own:GetFloat('_Glossiness') .. ' ' .. own.shader.name"), "0.25 Standard");
    // Reading renderer.material gives the renderer its own copy and puts it in the place of the
    // shared one, so sharedMaterial now returns the copy.
    EXPECT_EQ(Eval("renderer.sharedMaterial == own and renderer.sharedMaterial ~= shared"), "true");
    // The renderer is a mesh renderer: its class was registered when it first reached Lua.
    EXPECT_EQ(Eval("rawget(E, 'MeshRenderer') ~= nil"), "true");
}

TEST_F(EngineClassesLuaTest, AudioSourcePlaysOnTheEngineClock) {
    Ref<SceneObject> speaker = Object("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
    // 88200 samples in one channel at 44100 per second make a clip of 2 seconds, the length read
    // below. After one second of frames it is still playing.
    source->setClip(AudioClip::Create("beep", 44100 * 2, 1, 44100));
    Set("source", source);
    Run("source.volume = 0.5; source.loop = false; source:Play()");
    EXPECT_EQ(Eval("source.isPlaying and source.volume == 0.5 and source.clip.length"), "2");
    harness->StepSeconds(1.0);
    EXPECT_EQ(Eval("source.time > 0.5 and source.time < 1.5"), "true");
    Run("source:Stop()");
    EXPECT_EQ(Eval("source.isPlaying"), "false");
}

// Objects the host hands out arrive as their most-derived registered class, with that class's members.
TEST_F(EngineClassesLuaTest, HostObjectsArriveAsTheirOwnClasses) {
    Ref<SceneObject> ui = Object("UICamera");
    UIManager::setUiCamera(ui->AddComponent<Camera>());
    Ref<SceneObject> hero = Object("Hero");
    Ref<SceneObject> model = Object("Model");
    // The animator and the skinned renderer sit on the child model, so the unit's fields checked
    // below must find them beneath its own object.
    model->transform().SetParent(&hero->transform(), false);
    model->AddComponent<Animator>();
    model->AddComponent<SkinnedMeshRenderer>();
    Set("unit", hero->AddComponent<Unit>());
    // Takes the class name from the parentheses at the end of the object's printed form, so "Hero
    // (Unit)" would give "Unit".
    const auto classOf = [&](const std::string& expression) {
        return Eval("tostring(" + expression + "):match('%((%w+)%)')");
    };
    EXPECT_EQ(classOf("UIManager.uiCamera"), "Camera");
    EXPECT_EQ(Eval("UIManager.uiCamera.fieldOfView"), "60");
    EXPECT_EQ(classOf("unit.animator"), "Animator");
    EXPECT_EQ(Eval("unit.animator.speed"), "1");
    // rawget looks into the table without setting off a lookup that could register the class. The
    // check has to come before unit.smRender is read, since handing that object to Lua is what
    // registers it.
    EXPECT_EQ(Eval("rawget(E, 'SkinnedMeshRenderer') == nil"), "true");
    EXPECT_EQ(classOf("unit.smRender"), "SkinnedMeshRenderer");
    EXPECT_EQ(Eval("type(unit.smRender.bones) .. ' ' .. tostring(rawget(E, 'SkinnedMeshRenderer') ~= nil)"),
              "table true");
    // The UI camera is static and points to a component of this test's scene, so it must not stay
    // set after the scene goes.
    UIManager::setUiCamera(nullptr);
}

// The engine's log, advertising-identifier and camera events call the delegates scripts build for them.
TEST_F(EngineClassesLuaTest, EngineEventsReachScriptDelegates) {
    // The table given after the function arrives as self, which supplies the tag. The filter on
    // "probe" keeps other log entries out of the count.
    Run(R"(
        seen = {}
        E.Application.logMessageReceived = E.Application.LogCallback(function(self, text, stack, kind)
            if text:find("probe") then seen[#seen + 1] = self.tag .. ":" .. text .. ":" .. kind end
        end, {tag = "t"})
    )");
    Log::Warning("probe one");
    // An entry logged on the main thread reaches the script at once, without a step, and the log
    // type arrives as a number.
    EXPECT_EQ(Eval("seen[1]"), "t:probe one:2");
    // An entry from another thread arrives with the next frame, on the main thread.
    std::thread([] { Log::Info("probe two"); }).join();
    // The thread has been joined, so its entry is already logged, yet the script must not have
    // seen it before the next step.
    EXPECT_EQ(Eval("#seen"), "1");
    harness->Step();
    EXPECT_EQ(Eval("seen[2]"), "t:probe two:3");
    Run("E.Application.logMessageReceived = nil");
    Log::Info("probe three");
    EXPECT_EQ(Eval("#seen .. ' ' .. tostring(E.Application.logMessageReceived)"), "2 nil");

    // DebugTool takes the same callback type.
    Run("DebugTool.logWritedCallback = E.Application.LogCallback(function() end)");
    EXPECT_EQ(Eval("DebugTool.logWritedCallback"), "Delegate: KestroEngine.Application.LogCallback");
    Run("DebugTool.logWritedCallback = nil");

    Run(R"(E.Application.RequestAdvertisingIdentifierAsync(function(id, tracking, err)
        advert = string.format("[%s] %s %s", id, tostring(tracking), err) end))");
    harness->Step();
    // The answer comes with a later frame, and the brackets make the empty identifier visible.
    EXPECT_EQ(Eval("advert"), "[] false Advertising identifier is not supported on this platform");

    Ref<SceneObject> eye = Object("Eye");
    auto* camera = eye->AddComponent<Camera>();
    // One event is given a constructed delegate and the other a plain function, and both forms
    // must work. The handlers run inside Render, so no step is needed.
    Run(R"(
        stages = {}
        E.Camera.onPreCull = E.Camera.CameraCallback(function(c) stages[#stages + 1] = "cull " .. c.fieldOfView end)
        E.Camera.onPostRender = function(c) stages[#stages + 1] = "post" end
    )");
    camera->Render();
    EXPECT_EQ(Eval("table.concat(stages, ', ')"), "cull 60, post");
    Run("E.Camera.onPreCull = nil; E.Camera.onPostRender = nil");
    camera->Render();
    EXPECT_EQ(Eval("#stages"), "2");
}

// A text's new characters grow its font's texture: the font reports one rebuild after the canvas update
// that needed it, none for characters it already holds.
TEST_F(EngineClassesLuaTest, FontReportsTextureRebuildsForNewCharacters) {
    Ref<SceneObject> root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    Ref<SceneObject> label = CreateUiObject("Label", &root->transform());
    auto* text = label->AddComponent<Text>();
    // The font name is used by this test alone, so the font starts without characters that other
    // texts have asked for.
    text->setFontName("RebuildProbe");
    text->setText("ab");
    Run(R"(
        rebuilt = {}
        E.Font.textureRebuilt = System.Action_KestroEngine_Font(function(f)
            rebuilt[#rebuilt + 1] = f.name .. " " .. tostring(f:HasCharacter(98)) .. " " .. tostring(f:HasCharacter(0x4E2D))
        end)
    )");
    harness->Step();
    EXPECT_EQ(Eval("table.concat(rebuilt, ', ')"), "RebuildProbe true false");

    // The same two characters in another order need nothing new from the texture, so the count
    // stays at 1.
    text->setText("ba");
    harness->Step();
    EXPECT_EQ(Eval("#rebuilt"), "1");

    text->setText("b\xE4\xB8\xAD");  // a character outside ASCII
    // The text's new character and this direct request for U+1F600 fall into the same frame and
    // must share a single report.
    Run(R"(E.Font.Named("RebuildProbe"):RequestCharactersInTexture("\240\159\152\128"))");
    harness->Step();
    EXPECT_EQ(Eval("table.concat(rebuilt, ', ')"), "RebuildProbe true false, RebuildProbe true true");
    EXPECT_EQ(Eval("tostring(E.Font.Named('RebuildProbe'):HasCharacter(0x1F600))"), "true");

    Run("E.Font.textureRebuilt = nil");
    // These characters are new to the font, so a callback still attached would raise the count to
    // 3.
    text->setText("xyz");
    harness->Step();
    EXPECT_EQ(Eval("#rebuilt .. ' ' .. tostring(E.Font.textureRebuilt)"), "2 nil");
}

}  // namespace ScriptTest
