#include "script/LuaBinder.h"

#include <charconv>
#include <chrono>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/EngineWraps.h"
#include "bridge/engine/NavigationWraps.h"
#include "bridge/engine/ui/UiWraps.h"
#include "bridge/modules/QuickLZWrap.h"
#include "net/HttpWrap.h"
#include "net/TcpClientWrap.h"
#include "platform/SDKImplWrap.h"
#include "resources/AssetBundleLoadAssetOperationWrap.h"
#include "resources/AssetBundleLoadCombineOperationWrap.h"
#include "resources/AssetBundleLoadLevelOperationWrap.h"
#include "resources/AssetBundleLoadModelOperationWrap.h"
#include "resources/AssetBundleLoadOperationWrap.h"
#include "resources/AssetBundleManagerWrap.h"
#include "resources/Texture2DReferenceBindWrap.h"
#include "scene/AudioManagerWrap.h"
#include "scene/CameraManagerWrap.h"
#include "scene/EffectManagerWrap.h"
#include "scene/LineRenderSettingWrap.h"
#include "scene/LocationToolWrap.h"
#include "scene/NavMeshToolWrap.h"
#include "scene/UnitWrap.h"
#include "script/DelegateFactory.h"
#include "script/DelegateFactoryWrap.h"
#include "script/LuaManagerWrap.h"
#include "script/UIScriptGenericWrap.h"
#include "script/UiLuaEventWrap.h"
#include "script/WaitForSignalWrap.h"
#include "startup/UILoadingWrap.h"
#include "startup/UISmallLoadingWrap.h"
#include "ui/LoopScrollRectWrap.h"
#include "ui/ScreenToolWrap.h"
#include "ui/SmallControlsWrap.h"
#include "ui/UIBlackFadeWrap.h"
#include "ui/UIFloatManagerWrap.h"
#include "ui/UILoopWrap.h"
#include "ui/UIManagerWrap.h"
#include "ui/UIScenePickWrap.h"
#include "ui/UIToggleTreeWrap.h"
#include "ui/UIMsgbox.h"
#include "ui/UIMsgboxWrap.h"
#include "widgets/ButtonScaleWrap.h"
#include "tools/ComponentToolWrap.h"
#include "tools/DebugToolWrap.h"
#include "tools/EncryptToolWrap.h"
#include "ui/UIBaseWrap.h"
#include "widgets/EaseToolWrap.h"
#include "widgets/ImageAnimationWrap.h"
#include "widgets/PlayTweenWrap.h"
#include "widgets/RectSizeFitterWrap.h"
#include "widgets/RichTextWrap.h"
#include "widgets/PressGapEventWrap.h"
#include "widgets/ToggleTweenWrap.h"
#include "widgets/TweenAlphaWrap.h"
#include "widgets/TweenBezierWrap.h"
#include "widgets/TweenColorWrap.h"
#include "widgets/TweenLayoutElementWrap.h"
#include "widgets/TweenPositionWrap.h"
#include "widgets/TweenRectWrap.h"
#include "widgets/TweenRotationWrap.h"
#include "widgets/TweenScaleWrap.h"
#include "widgets/TweenShakeWrap.h"
#include "widgets/TweenSliderWrap.h"
#include "widgets/TweenTextWrap.h"
#include "widgets/TweenerWrap.h"

using KestroLua::Registrar;

// One function per table of the registry, each listing its registrations in their fixed order. A class
// whose wrap is not written yet is named in a comment at its place; its wrap goes exactly there.
namespace {

// The global module's classes.
void BindGlobalClasses(Registrar& reg) {
    LuaManagerWrap::Register(reg);
    AudioManagerWrap::Register(reg);
    EffectManagerWrap::Register(reg);
    CameraManagerWrap::Register(reg);
    AssetBundleManagerWrap::Register(reg);
    AssetBundleLoadOperationWrap::Register(reg);
    AssetBundleLoadLevelOperationWrap::Register(reg);
    AssetBundleLoadAssetOperationWrap::Register(reg);
    AssetBundleLoadModelOperationWrap::Register(reg);
    AssetBundleLoadCombineOperationWrap::Register(reg);
    UIBaseWrap::Register(reg);
    UIManagerWrap::Register(reg);
    UIMsgboxWrap::Register(reg);
    UILoadingWrap::Register(reg);
    UIScenePickWrap::Register(reg);
    UIFloatManagerWrap::Register(reg);
    UIBlackFadeWrap::Register(reg);
    UISmallLoadingWrap::Register(reg);
    UIScriptGenericWrap::Register(reg);
    UiLuaEventWrap::Register(reg);
    PressGapEventWrap::Register(reg);
    UILoopWrap::Register(reg);
    UILoopPageWrap::Register(reg);
    LoopScrollRectWrap::Register(reg);
    UIToggleTreeWrap::Register(reg);
    ImageAnimationWrap::Register(reg);
    Texture2DReferenceBindWrap::Register(reg);
    UnitWrap::Register(reg);
    reg.PushModule();
    RegisterQuickLZ(reg.L());
    lua_pop(reg.L(), 1);
    WaitForSignalWrap::Register(reg);
    ScreenToolWrap::Register(reg);
    EncryptToolWrap::Register(reg);
    ComponentToolWrap::Register(reg);
    NavMeshToolWrap::Register(reg);
    DebugToolWrap::Register(reg);
    LocationToolWrap::Register(reg);
    SDKImplWrap::Register(reg);
    UISliderWrap::Register(reg);
    EaseToolWrap::Register(reg);
    TweenerWrap::Register(reg);
    TweenAlphaWrap::Register(reg);
    TweenColorWrap::Register(reg);
    TweenPositionWrap::Register(reg);
    TweenRotationWrap::Register(reg);
    TweenScaleWrap::Register(reg);
    TweenRectWrap::Register(reg);
    TweenShakeWrap::Register(reg);
    TweenTextWrap::Register(reg);
    TweenSliderWrap::Register(reg);
    TweenBezierWrap::Register(reg);
    TweenLayoutElementWrap::Register(reg);
    PlayTweenWrap::Register(reg);
    ToggleTweenWrap::Register(reg);
    RichTextWrap::Register(reg);
    RectSizeFitterWrap::Register(reg);
    ButtonScaleWrap::Register(reg);
    UIDragDropObjectWrap::Register(reg);
    LineRenderSettingWrap::Register(reg);
    // The bridge's logger.
}

// Module "UIMsgbox": UIMsgbox::Style, then the constructor "MsgboxCallback".
void BindMsgboxModule(Registrar& reg) {
    reg.BeginModule("UIMsgbox");
    UIMsgbox_StyleWrap::Register(reg);
    reg.DelegateConstructor<UIMsgbox::MsgboxCallback>("MsgboxCallback");
    reg.EndModule();
}

// Module "GameNet": GameNet::TcpClient, GameNet::Http; "TcpClient" with "PostReceiveBytes"; "Http" with
// "CallbackHttp" and "CallbackTextureHttp".
void BindGameNetModule(Registrar& reg) {
    reg.BeginModule("GameNet");
    TcpClientWrap::Register(reg);
    GameNet_HttpWrap::Register(reg);
    TcpClientWrap::RegisterCallbacks(reg);
    GameNet_HttpWrap::RegisterCallbacks(reg);
    reg.EndModule();
}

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
void BindEngineModule(Registrar& reg) {
    using namespace KestroLua;
    reg.BeginModule("KestroEngine");
    RectTransformWrap::Register(reg);
    CanvasGroupWrap::Register(reg);
    CanvasWrap::Register(reg);
    // Font, Material, Camera, AudioSource.
    BuiltinResourcesWrap::Register(reg);
    // Physics, Collider, Shader, Renderer.
    LegacyDownloadWrap::Register(reg);
    // CameraClearFlags.
    ResourcePackWrap::Register(reg);
    PackManifestWrap::Register(reg);
    AsyncOperationWrap::Register(reg);
    ResourcePackLoadOperationWrap::Register(reg);
    AssetLoadOperationWrap::Register(reg);
    // Animator, Input, KeyCode, Space, SystemInfo, QualitySettings, RenderSettings.
    TextureWrap::Register(reg);
    Texture2DWrap::Register(reg);
    // BoxCollider and the animation, wrap, blend-weight and light enumerations.
    RegisterUiModule(reg);
    RegisterNavigationModule(reg);
    RegisterNetworkingModule(reg);
    RegisterUiEventsModule(reg);
    reg.BeginModule("RectTransform");
    RectTransform_ReapplyDrivenPropertiesWrap::Register(reg);
    reg.EndModule();
    reg.BeginModule("Canvas");
    Canvas_WillRenderCanvasesWrap::Register(reg);
    reg.EndModule();
    // The application, font and camera delegate sub-modules.
    reg.EndModule();
}

// Modules "EaseTool" (EaseType, LoopType) and "Tweener" (Direction, Trigger, ShakeType).
void BindTweenEnums(Registrar& reg) {
    reg.BeginModule("EaseTool");
    EaseTool_EaseTypeWrap::Register(reg);
    EaseTool_LoopTypeWrap::Register(reg);
    reg.EndModule();
    reg.BeginModule("Tweener");
    Tweener_DirectionWrap::Register(reg);
    Tweener_TriggerWrap::Register(reg);
    Tweener_ShakeTypeWrap::Register(reg);
    reg.EndModule();
}

// Module "System": "Action", "Predicate_int", "Action_int", "Comparison_int", the font action and the
// scene-object action.
void BindSystemModule(Registrar& reg) {
    DelegateFactoryWrap::RegisterSystem(reg);
}

// Modules of the host's callback constructors: "UIScenePick" (PickCallBack), "UILoop" (UILoopCallBack),
// "UIToggleTree" (UIToggleTreeCallBack), "Unit" (UnitEvent), "SDKBase" (SDKCallback,
// CallBackNativeCamera, VoiceEvent), "RichText" (HyperlinkAction).
void BindCallbackModules(Registrar& reg) {
    UIScenePickWrap::RegisterCallbacks(reg);
    UILoopWrap::RegisterCallbacks(reg);
    UIToggleTreeWrap::RegisterCallbacks(reg);
    UnitWrap::RegisterCallbacks(reg);
    DelegateFactoryWrap::RegisterSDKBase(reg);
    RichTextWrap::RegisterCallbacks(reg);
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
