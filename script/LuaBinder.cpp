#include "script/LuaBinder.h"

#include <charconv>
#include <chrono>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "bridge/modules/QuickLZWrap.h"
#include "script/DelegateFactory.h"
#include "script/DelegateFactoryWrap.h"
#include "script/LuaManagerWrap.h"
#include "script/UiLuaEventWrap.h"
#include "script/WaitForSignalWrap.h"

using KestroLua::Registrar;

// One function per table of the registry, each listing its registrations in their fixed order. A class
// whose wrap is not written yet is named in a comment at its place; its wrap goes exactly there.
namespace {

// The global module's classes.
void BindGlobalClasses(Registrar& reg) {
    LuaManagerWrap::Register(reg);
    // AudioManager, EffectManager, CameraManager, AssetBundleManager, AssetBundleLoadOperation,
    // AssetBundleLoadLevelOperation, AssetBundleLoadAssetOperation, AssetBundleLoadModelOperation,
    // AssetBundleLoadCombineOperation, UIBase, UIManager, UIMsgbox, UILoading, UIScenePick,
    // UIFloatManager, UIBlackFade, UISmallLoading, UIScriptGeneric.
    UiLuaEventWrap::Register(reg);
    // PressGapEvent, UILoop, UILoopPage, LoopScrollRect, UIToggleTree, ImageAnimation,
    // Texture2DReferenceBind, Unit.
    reg.PushModule();
    RegisterQuickLZ(reg.L());
    lua_pop(reg.L(), 1);
    WaitForSignalWrap::Register(reg);
    // ScreenTool, EncryptTool, ComponentTool, NavMeshTool, DebugTool, LocationTool, SDKImpl, UISlider,
    // EaseTool, Tweener, TweenAlpha, TweenColor, TweenPosition, TweenRotation, TweenScale, TweenRect,
    // TweenShake, TweenText, TweenSlider, TweenBezier, TweenLayoutElement, PlayTween, ToggleTween,
    // RichText, RectSizeFitter, ButtonScale, UIDragDropObject, LineRenderSetting, the bridge's logger.
}

// Module "UIMsgbox": UIMsgbox::Style, then the constructor "MsgboxCallback".
void BindMsgboxModule(Registrar&) {}

// Module "GameNet": GameNet::TcpClient, GameNet::Http; "TcpClient" with "PostReceiveBytes"; "Http" with
// "CallbackHttp" and "CallbackTextureHttp".
void BindGameNetModule(Registrar&) {}

// The engine classes that host classes derive from, in module "KestroEngine": the bridge's core wraps
// (object, component, transform, behaviour, script component, scene object, application, time, screen).
// They come before the global module, as a class can only be registered after its base.
void BindEngineBases(Registrar& reg) {
    KestroLua::RegisterEngineCore(reg);
}

// The rest of module "KestroEngine": rect transform, canvas group, canvas, font, material, camera, audio
// source, built-in resources, physics, collider, shader, renderer, legacy download, camera clear flags,
// resource pack, pack manifest, asynchronous operation, animator, input, key codes, coordinate space,
// system information, quality and render settings, textures, box collider, the animation, wrap, blend
// weight and light enumerations; the UI toolkit, navigation, networking and UI-event sub-modules; the
// sub-modules of the engine's delegate constructors (application, rect transform, canvas, font, camera).
void BindEngineModule(Registrar&) {}

// Modules "EaseTool" (EaseType, LoopType) and "Tweener" (Direction, Trigger, ShakeType).
void BindTweenEnums(Registrar&) {}

// Module "System": "Action", "Predicate_int", "Action_int", "Comparison_int", the font action and the
// scene-object action.
void BindSystemModule(Registrar& reg) {
    DelegateFactoryWrap::RegisterSystem(reg);
}

// Modules of the host's callback constructors: "UIScenePick" (PickCallBack), "UILoop" (UILoopCallBack),
// "UIToggleTree" (UIToggleTreeCallBack), "Unit" (UnitEvent), "SDKBase" (SDKCallback,
// CallBackNativeCamera, VoiceEvent), "RichText" (HyperlinkAction).
void BindCallbackModules(Registrar& reg) {
    // UIScenePick, UILoop, UIToggleTree, Unit.
    DelegateFactoryWrap::RegisterSDKBase(reg);
    // RichText.
}

// Lazily registered engine classes, under "KestroEngine.<class>": mesh renderer, skinned mesh renderer,
// mesh collider, sphere collider, character controller, capsule collider, legacy animation, animation
// clip, animation state, audio clip, rigid body, particle system, light.
void BindLazyOpeners(Registrar&) {}

std::string SecondsText(float seconds) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, seconds);
    return std::string(text, result.ptr);
}

}  // namespace

void LuaBinder::Bind(lua_State* L) {
    const auto start = std::chrono::steady_clock::now();
    // Delegate types carry the factory's names before any constructor is registered.
    DelegateFactory::EnsureRegistered();
    Registrar reg(KestroLua::LuaState::From(L));
    reg.BeginModule("");
    BindEngineBases(reg);
    BindGlobalClasses(reg);
    BindMsgboxModule(reg);
    BindGameNetModule(reg);
    BindEngineModule(reg);
    BindTweenEnums(reg);
    BindSystemModule(reg);
    BindCallbackModules(reg);
    reg.EndModule();
    BindLazyOpeners(reg);
    const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - start;
    KestroLua::BridgeLog::Info("Register lua type cost time: " + SecondsText(elapsed.count()));
}
