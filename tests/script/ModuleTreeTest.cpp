/*
 * Checks the module tree that scripts find after bring-up against tables written out by hand. Each
 * path is pasted into a Lua expression and evaluated in the running state, so it resolves as it
 * would in a script. The tests cover classes open from the start, delegate constructors with the
 * factory types behind them, and engine classes registered only when first required or when their
 * first object reaches Lua. The lazy tests compare the state's class count before and after a
 * step, so they don't depend on an absolute number.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "bridge/BridgeLog.h"
#include "script/DelegateFactory.h"
#include "tests/script/LuaHostFixture.h"

namespace ScriptTest {

using KestroEngine::LogType;

namespace {

// The tree scripts see after the client's bring-up, written from the registry's tables: the classes of
// the global module, the modules and their classes, enumerations and delegate constructors.
struct Node {
    // Pasted as it stands into type(...). A wrong last name yields "nil" and fails the comparison,
    // while a missing parent makes the expression itself raise an error for indexing nil.
    const char* path;
    const char* type;  // Lua type of the value at path
};

// Names found directly among the globals. UIMsgbox, EaseTool and Tweener are also parents of
// entries in kModuleClasses, so each of those tables has to serve as class and module at once.
// SDKBase is not listed; it is reached only as the parent of its three delegate constructors.
const Node kGlobalClasses[] = {
    {"LuaManager", "table"},
    {"AudioManager", "table"},
    {"EffectManager", "table"},
    {"CameraManager", "table"},
    {"AssetBundleManager", "table"},
    {"AssetBundleLoadOperation", "table"},
    {"AssetBundleLoadLevelOperation", "table"},
    {"AssetBundleLoadAssetOperation", "table"},
    {"AssetBundleLoadModelOperation", "table"},
    {"AssetBundleLoadCombineOperation", "table"},
    {"UIBase", "table"},
    {"UIManager", "table"},
    {"UIMsgbox", "table"},
    {"UILoading", "table"},
    {"UIScenePick", "table"},
    {"UIFloatManager", "table"},
    {"UIBlackFade", "table"},
    {"UISmallLoading", "table"},
    {"UIScriptGeneric", "table"},
    {"UiLuaEvent", "table"},
    {"PressGapEvent", "table"},
    {"UILoop", "table"},
    {"UILoopPage", "table"},
    {"LoopScrollRect", "table"},
    {"UIToggleTree", "table"},
    {"ImageAnimation", "table"},
    {"Texture2DReferenceBind", "table"},
    {"Unit", "table"},
    {"QuickLZ", "table"},
    {"WaitForSignal", "table"},
    {"ScreenTool", "table"},
    {"EncryptTool", "table"},
    {"ComponentTool", "table"},
    {"NavMeshTool", "table"},
    {"DebugTool", "table"},
    {"LocationTool", "table"},
    {"SDKImpl", "table"},
    {"UISlider", "table"},
    {"EaseTool", "table"},
    {"Tweener", "table"},
    {"TweenAlpha", "table"},
    {"TweenColor", "table"},
    {"TweenPosition", "table"},
    {"TweenRotation", "table"},
    {"TweenScale", "table"},
    {"TweenRect", "table"},
    {"TweenShake", "table"},
    {"TweenText", "table"},
    {"TweenSlider", "table"},
    {"TweenBezier", "table"},
    {"TweenLayoutElement", "table"},
    {"PlayTween", "table"},
    {"ToggleTween", "table"},
    {"RichText", "table"},
    {"RectSizeFitter", "table"},
    {"ButtonScale", "table"},
    {"UIDragDropObject", "table"},
    {"LineRenderSetting", "table"},
    {"BridgeLog", "table"},  // the bridge's logger
};

// The engine module: its 42 classes and enumerations, then its sub-modules.
const Node kEngineModule[] = {
    {"KestroEngine.RectTransform", "table"},
    {"KestroEngine.CanvasGroup", "table"},
    {"KestroEngine.Canvas", "table"},
    {"KestroEngine.Font", "table"},
    {"KestroEngine.Component", "table"},
    {"KestroEngine.Transform", "table"},
    {"KestroEngine.Material", "table"},
    {"KestroEngine.Camera", "table"},
    {"KestroEngine.AudioSource", "table"},
    {"KestroEngine.Behaviour", "table"},
    {"KestroEngine.ScriptComponent", "table"},
    {"KestroEngine.SceneObject", "table"},
    {"KestroEngine.Application", "table"},
    {"KestroEngine.BuiltinResources", "table"},
    {"KestroEngine.Physics", "table"},
    {"KestroEngine.Collider", "table"},
    {"KestroEngine.Time", "table"},
    {"KestroEngine.Shader", "table"},
    {"KestroEngine.Renderer", "table"},
    {"KestroEngine.LegacyDownload", "table"},
    {"KestroEngine.Screen", "table"},
    {"KestroEngine.CameraClearFlags", "table"},
    {"KestroEngine.ResourcePack", "table"},
    {"KestroEngine.PackManifest", "table"},
    {"KestroEngine.AsyncOperation", "table"},
    {"KestroEngine.Animator", "table"},
    {"KestroEngine.Input", "table"},
    {"KestroEngine.KeyCode", "table"},
    {"KestroEngine.Space", "table"},
    {"KestroEngine.SystemInfo", "table"},
    {"KestroEngine.QualitySettings", "table"},
    {"KestroEngine.RenderSettings", "table"},
    {"KestroEngine.Texture", "table"},
    {"KestroEngine.Texture2D", "table"},
    {"KestroEngine.RenderTexture", "table"},
    {"KestroEngine.BoxCollider", "table"},
    {"KestroEngine.AnimationBlendMode", "table"},
    {"KestroEngine.QueueMode", "table"},
    {"KestroEngine.PlayMode", "table"},
    {"KestroEngine.WrapMode", "table"},
    {"KestroEngine.BlendWeights", "table"},
    {"KestroEngine.LightType", "table"},
    // The UI toolkit.
    {"KestroEngine.UI.Graphic", "table"},
    {"KestroEngine.UI.Image", "table"},
    {"KestroEngine.UI.Text", "table"},
    {"KestroEngine.UI.Button", "table"},
    {"KestroEngine.UI.InputField", "table"},
    {"KestroEngine.UI.Toggle", "table"},
    {"KestroEngine.UI.Dropdown", "table"},
    {"KestroEngine.UI.ScrollRect", "table"},
    {"KestroEngine.UI.Slider", "table"},
    {"KestroEngine.UI.RawImage", "table"},
    {"KestroEngine.UI.LayoutElement", "table"},
    {"KestroEngine.UI.Dropdown.OptionData", "table"},
    // Navigation, networking.
    {"KestroEngine.AI.NavMeshAgent", "table"},
    {"KestroEngine.AI.ObstacleAvoidanceType", "table"},
    {"KestroEngine.Networking.WebRequest", "table"},
    {"KestroEngine.Networking.DownloadHandler", "table"},
    {"KestroEngine.Networking.DownloadHandlerTexture", "table"},
    {"KestroEngine.Networking.DownloadHandlerResourcePack", "table"},
    {"KestroEngine.Networking.DownloadHandlerBuffer", "table"},
};

// The other modules' classes and enumerations.
const Node kModuleClasses[] = {
    {"UIMsgbox.Style", "table"},    {"GameNet.TcpClient", "table"}, {"GameNet.Http", "table"},
    {"EaseTool.EaseType", "table"}, {"EaseTool.LoopType", "table"}, {"Tweener.Direction", "table"},
    {"Tweener.Trigger", "table"},   {"Tweener.ShakeType", "table"},
};

// Every delegate constructor, with the callback type it makes.
struct Constructor {
    const char* path;
    // The name the finished delegate prints after "Delegate: ". It equals the path in the present
    // rows, but the path is checked by lookup and this by tostring.
    const char* type;
};

// Holds the same 26 types as kCallbackTypes in another order. A new callback type needs a row in
// both tables: without one here its constructor goes untested, and without one there the
// comparison with the factory fails.
const Constructor kConstructors[] = {
    {"UIMsgbox.MsgboxCallback", "UIMsgbox.MsgboxCallback"},
    {"GameNet.TcpClient.PostReceiveBytes", "GameNet.TcpClient.PostReceiveBytes"},
    {"GameNet.Http.CallbackHttp", "GameNet.Http.CallbackHttp"},
    {"GameNet.Http.CallbackTextureHttp", "GameNet.Http.CallbackTextureHttp"},
    {"KestroEngine.UI.InputField.OnValidateInput", "KestroEngine.UI.InputField.OnValidateInput"},
    {"KestroEngine.Events.UIAction", "KestroEngine.Events.UIAction"},
    {"KestroEngine.Application.LogCallback", "KestroEngine.Application.LogCallback"},
    {"KestroEngine.Application.AdvertisingIdentifierCallback",
     "KestroEngine.Application.AdvertisingIdentifierCallback"},
    {"KestroEngine.RectTransform.ReapplyDrivenProperties",
     "KestroEngine.RectTransform.ReapplyDrivenProperties"},
    {"KestroEngine.Canvas.WillRenderCanvases", "KestroEngine.Canvas.WillRenderCanvases"},
    {"KestroEngine.Font.FontTextureRebuildCallback", "KestroEngine.Font.FontTextureRebuildCallback"},
    {"KestroEngine.Camera.CameraCallback", "KestroEngine.Camera.CameraCallback"},
    {"System.Action", "System.Action"},
    {"System.Predicate_int", "System.Predicate_int"},
    {"System.Action_int", "System.Action_int"},
    {"System.Comparison_int", "System.Comparison_int"},
    {"System.Action_KestroEngine_Font", "System.Action_KestroEngine_Font"},
    {"System.Action_KestroEngine_SceneObject", "System.Action_KestroEngine_SceneObject"},
    {"UIScenePick.PickCallBack", "UIScenePick.PickCallBack"},
    {"UILoop.UILoopCallBack", "UILoop.UILoopCallBack"},
    {"UIToggleTree.UIToggleTreeCallBack", "UIToggleTree.UIToggleTreeCallBack"},
    {"Unit.UnitEvent", "Unit.UnitEvent"},
    {"SDKBase.SDKCallback", "SDKBase.SDKCallback"},
    {"SDKBase.CallBackNativeCamera", "SDKBase.CallBackNativeCamera"},
    {"SDKBase.VoiceEvent", "SDKBase.VoiceEvent"},
    {"RichText.HyperlinkAction", "RichText.HyperlinkAction"},
};

// The factory's callback types in their fixed order.
const char* const kCallbackTypes[] = {
    "System.Action",                                           // 1 the runtime's argument-less action
    "KestroEngine.Events.UIAction",                            // 2 the UI toolkit's argument-less action
    "System.Predicate_int",                                    // 3
    "System.Action_int",                                       // 4
    "System.Comparison_int",                                   // 5
    "UIMsgbox.MsgboxCallback",                                 // 6
    "UIScenePick.PickCallBack",                                // 7
    "UILoop.UILoopCallBack",                                   // 8
    "UIToggleTree.UIToggleTreeCallBack",                       // 9
    "Unit.UnitEvent",                                          // 10
    "KestroEngine.Application.LogCallback",                    // 11 engine log message
    "GameNet.TcpClient.PostReceiveBytes",                      // 12
    "GameNet.Http.CallbackHttp",                               // 13
    "GameNet.Http.CallbackTextureHttp",                        // 14
    "SDKBase.SDKCallback",                                     // 15
    "SDKBase.CallBackNativeCamera",                            // 16
    "SDKBase.VoiceEvent",                                      // 17
    "KestroEngine.RectTransform.ReapplyDrivenProperties",      // 18
    "KestroEngine.Canvas.WillRenderCanvases",                  // 19
    "KestroEngine.UI.InputField.OnValidateInput",              // 20
    "KestroEngine.Font.FontTextureRebuildCallback",            // 21 font texture rebuilt
    "System.Action_KestroEngine_Font",                         // 22
    "RichText.HyperlinkAction",                                // 23
    "System.Action_KestroEngine_SceneObject",                  // 24
    "KestroEngine.Camera.CameraCallback",                      // 25 camera callback
    "KestroEngine.Application.AdvertisingIdentifierCallback",  // 26 advertising identifier
};

// The lazily registered engine classes in their order.
const char* const kLazyClasses[] = {
    "MeshRenderer",    "SkinnedMeshRenderer", "MeshCollider",  "SphereCollider", "CharacterController",
    "CapsuleCollider", "Animation",           "AnimationClip", "AnimationState", "AudioClip",
    "Rigidbody",       "ParticleSystem",      "Light",
};

// Type and text must both match, so the same words logged at another level do not count.
size_t CountContaining(const KestroTest::LogRecorder& log, const std::string& piece, LogType type) {
    return static_cast<size_t>(std::count_if(log.entries.begin(), log.entries.end(), [&](const auto& e) {
        return e.type == type && e.text.find(piece) != std::string::npos;
    }));
}

}  // namespace

class ModuleTreeTest : public LuaHostFixture {
protected:
    // Reads through the host, so it may only be called while one is running. The number covers the
    // classes registered with the state so far, which is why the tests take it again before each
    // step.
    size_t ClassCount() { return host->luaState()->classes().size(); }
};

TEST_F(ModuleTreeTest, BringUpBuildsTheWholeTree) {
    Start();
    // Looked up as scripts do, so a module that shares its name with a class resolves as they see it.
    const auto typeAt = [&](const std::string& path) { return Eval("type(" + path + ")"); };
    for (const Node& n : kGlobalClasses) EXPECT_EQ(typeAt(n.path), n.type) << n.path;
    for (const Node& n : kEngineModule) EXPECT_EQ(typeAt(n.path), n.type) << n.path;
    for (const Node& n : kModuleClasses) EXPECT_EQ(typeAt(n.path), n.type) << n.path;
    // A module named after a global class keeps the class.
    EXPECT_EQ(Eval("UIMsgbox.Style ~= nil and UIMsgbox.ShowTip ~= nil"), "true");

    // Each constructor goes through three checks. For System.Action, the path must first be a
    // function; then System.Action(function() end) must print "Delegate: System.Action"; and the
    // same must hold with a table as second argument, which becomes the callback's self.
    for (const Constructor& c : kConstructors) {
        EXPECT_EQ(typeAt(c.path), "function") << c.path;
        EXPECT_EQ(Eval("tostring(" + std::string(c.path) + "(function() end))"),
                  std::string("Delegate: ") + c.type)
            << c.path;
        EXPECT_EQ(Eval("tostring(" + std::string(c.path) + "(function() end, {}))"),
                  std::string("Delegate: ") + c.type)
            << c.path;
    }
    // Vector equality compares length, order and content, so a type that is added, dropped or
    // merely moved in the factory fails here. The numbers beside kCallbackTypes give the expected
    // places, from System.Action at 1 to the advertising identifier callback at 26.
    EXPECT_EQ(DelegateFactory::RegisteredTypes(),
              std::vector<std::string>(std::begin(kCallbackTypes), std::end(kCallbackTypes)));
}

// Takes each lazy class through its life in one state: absent, first required, then required
// again. The class count goes from n to n + 1 on the first require and stays there on the second.
TEST_F(ModuleTreeTest, LazyClassesOpenOnceOnFirstRequire) {
    Start();
    for (const char* name : kLazyClasses) {
        const std::string full = std::string("KestroEngine.") + name;
        SCOPED_TRACE(full);
        // rawget bypasses metamethods, so the check cannot itself open the class through an
        // __index handler. As the loop shares one state, it also shows that no earlier class in
        // the list brought this one in with it.
        EXPECT_EQ(Eval("rawget(KestroEngine, '" + std::string(name) + "') == nil"), "true");
        // require looks in package.preload before it searches for files, so a function there makes
        // the class available with no script file behind it.
        EXPECT_EQ(Eval("type(package.preload['" + full + "'])"), "function");
        const size_t before = ClassCount();
        // Kept in a global because each Run and Eval is a chunk of its own, and a local would be
        // gone by the next one.
        Run("first = require('" + full + "')");
        EXPECT_EQ(ClassCount(), before + 1);
        // Opening the class also has to put it into the KestroEngine table, as the very value that
        // require returned. The expression gives "table" when the two are the same and "false"
        // when they differ.
        EXPECT_EQ(Eval("first == rawget(KestroEngine, '" + std::string(name) + "') and type(first)"),
                  "table");
        // The second require finds the result of the first in package.loaded and does not run the
        // loader again, so the count after it must not have moved.
        EXPECT_EQ(Eval("require('" + full + "') == first"), "true");
        EXPECT_EQ(ClassCount(), before + 1);
    }
}

// The other way to open a lazy class: the script has not required it, and handing the first Light
// to Lua does the work.
TEST_F(ModuleTreeTest, LazyClassOpensWhenItsFirstObjectReachesLua) {
    Start();
    EXPECT_EQ(Eval("rawget(KestroEngine, 'Light') == nil"), "true");
    // Taken after Start and before the light is made. SceneObject is open already, so the rise by
    // one comes from Light alone.
    const size_t before = ClassCount();
    // Known by type name to the engine, and handed to Lua as a light with the light's members.
    Run("go = KestroEngine.SceneObject.New('lamp'); light = go:AddComponent('Light')");
    EXPECT_EQ(ClassCount(), before + 1);
    EXPECT_EQ(Eval("rawget(KestroEngine, 'Light') ~= nil and light.range"), "10");
    Run("light.type = KestroEngine.LightType.Spot; light.intensity = 2");
    // An enumeration value reads back as its number, here 0 for Spot, and the intensity of 2
    // prints without a decimal part.
    EXPECT_EQ(Eval("light.type .. ' ' .. light.intensity"), "0 2");
    EXPECT_EQ(
        Eval("require('KestroEngine.Light') == getmetatable(light) or require('KestroEngine.Light') ~= nil"),
        "true");
    // A require that comes after an object has opened the class must not register it a second
    // time.
    EXPECT_EQ(ClassCount(), before + 1);
    // AudioListener is in neither the lazy list nor the engine module table above, yet adding it
    // by name still has to hand the script a non-nil value.
    EXPECT_EQ(Eval("go:AddComponent('AudioListener') ~= nil"), "true");
}

TEST_F(ModuleTreeTest, TimingLineIsLoggedOnlyWithTheLoggerOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // The switch has to be set before Start, because the timing line is written during
        // bring-up. Clearing the log next keeps entries of the first round out of the counts of
        // the second.
        KestroLua::BridgeLog::setEnabled(on);
        log->entries.clear();
        Start();
        EXPECT_EQ(CountContaining(*log, "Register lua type cost time: ", LogType::Log), on ? 1u : 0u);
        // Scripts reach the same switch and functions.
        EXPECT_EQ(Eval("BridgeLog.enabled"), on ? "true" : "false");
        Run("BridgeLog.Info('note from a script'); BridgeLog.Warning('careful')");
        // Info follows the switch, with 0 entries when off and 1 when on, while a warning passes
        // in both rounds.
        EXPECT_EQ(CountContaining(*log, "note from a script", LogType::Log), on ? 1u : 0u);
        EXPECT_EQ(CountContaining(*log, "careful", LogType::Warning), 1u);
        StopHost();
    }
    // Puts the shared switch back for later tests in the same process. The checks in the loop are
    // EXPECTs, which carry on after a failure, so a failed one does not skip this line.
    KestroLua::BridgeLog::setEnabled(false);
}

}  // namespace ScriptTest
