#include "script/LuaBinder.h"

#include <charconv>
#include <chrono>

#include "bridge/Bridge.h"
#include "bridge/BridgeLogWrap.h"
#include "bridge/engine/AnimationWraps.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/EngineDelegates.h"
#include "bridge/engine/EngineWraps.h"
#include "bridge/engine/LazyWraps.h"
#include "bridge/engine/NavigationWraps.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/UiWraps.h"
#include "bridge/modules/QuickLZWrap.h"
#include "engine/assets/AudioClip.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshCollider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkinnedMeshRenderer.h"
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
#include "tools/ComponentToolWrap.h"
#include "tools/DebugToolWrap.h"
#include "tools/EncryptToolWrap.h"
#include "ui/LoopScrollRectWrap.h"
#include "ui/ScreenToolWrap.h"
#include "ui/SmallControlsWrap.h"
#include "ui/UIBaseWrap.h"
#include "ui/UIBlackFadeWrap.h"
#include "ui/UIFloatManagerWrap.h"
#include "ui/UILoopWrap.h"
#include "ui/UIManagerWrap.h"
#include "ui/UIMsgbox.h"
#include "ui/UIMsgboxWrap.h"
#include "ui/UIScenePickWrap.h"
#include "ui/UIToggleTreeWrap.h"
#include "widgets/ButtonScaleWrap.h"
#include "widgets/EaseToolWrap.h"
#include "widgets/ImageAnimationWrap.h"
#include "widgets/PlayTweenWrap.h"
#include "widgets/PressGapEventWrap.h"
#include "widgets/RectSizeFitterWrap.h"
#include "widgets/RichTextWrap.h"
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
    KestroLua::BridgeLogWrap::Register(reg);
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
    GameNet_TcpClientWrap::Register(reg);
    GameNet_HttpWrap::Register(reg);
    GameNet_TcpClientWrap::RegisterCallbacks(reg);
    GameNet_HttpWrap::RegisterCallbacks(reg);
    reg.EndModule();
}

// The bridge's core engine classes in module "KestroEngine" (object, component, transform, behaviour,
// script component, scene object, application, time, screen), the bases of everything else.
void BindEngineBases(Registrar& reg) {
    KestroLua::RegisterEngineCore(reg);
}

// The rest of module "KestroEngine", in its fixed order. The core classes (component, transform,
// behaviour, script component, scene object, application, time, screen) were registered by
// BindEngineBases; they are named at their places.
void BindEngineModule(Registrar& reg) {
    using namespace KestroLua;
    reg.BeginModule("KestroEngine");
    RectTransformWrap::Register(reg);
    CanvasGroupWrap::Register(reg);
    CanvasWrap::Register(reg);
    FontWrap::Register(reg);
    // Component, Transform.
    MaterialWrap::Register(reg);
    CameraWrap::Register(reg);
    AudioSourceWrap::Register(reg);
    // Behaviour, ScriptComponent, SceneObject, Application.
    BuiltinResourcesWrap::Register(reg);
    PhysicsWrap::Register(reg);
    ColliderWrap::Register(reg);
    // Time.
    ShaderWrap::Register(reg);
    RendererWrap::Register(reg);
    LegacyDownloadWrap::Register(reg);
    // Screen.
    CameraClearFlagsWrap::Register(reg);
    ResourcePackWrap::Register(reg);
    PackManifestWrap::Register(reg);
    AsyncOperationWrap::Register(reg);
    ResourcePackLoadOperationWrap::Register(reg);
    AssetLoadOperationWrap::Register(reg);
    AnimatorWrap::Register(reg);
    InputWrap::Register(reg);
    KeyCodeWrap::Register(reg);
    SpaceWrap::Register(reg);
    SystemInfoWrap::Register(reg);
    QualitySettingsWrap::Register(reg);
    RenderSettingsWrap::Register(reg);
    TextureWrap::Register(reg);
    Texture2DWrap::Register(reg);
    RenderTextureWrap::Register(reg);
    BoxColliderWrap::Register(reg);
    AnimationBlendModeWrap::Register(reg);
    QueueModeWrap::Register(reg);
    PlayModeWrap::Register(reg);
    WrapModeWrap::Register(reg);
    BlendWeightsWrap::Register(reg);
    LightTypeWrap::Register(reg);
    RegisterUiModule(reg);
    RegisterNavigationModule(reg);
    RegisterNetworkingModule(reg);
    RegisterUiEventsModule(reg);
    reg.BeginModule("Application");
    Application_LogCallbackWrap::Register(reg);
    Application_AdvertisingIdentifierCallbackWrap::Register(reg);
    reg.EndModule();
    reg.BeginModule("RectTransform");
    RectTransform_ReapplyDrivenPropertiesWrap::Register(reg);
    reg.EndModule();
    reg.BeginModule("Canvas");
    Canvas_WillRenderCanvasesWrap::Register(reg);
    reg.EndModule();
    reg.BeginModule("Font");
    Font_FontTextureRebuildCallbackWrap::Register(reg);
    reg.EndModule();
    reg.BeginModule("Camera");
    Camera_CameraCallbackWrap::Register(reg);
    reg.EndModule();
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

// Lazily registered engine classes, each under "KestroEngine.<class>", in their fixed order.
template <class T, void (*Register)(Registrar&)>
void Lazy(Registrar& reg, const char* name) {
    reg.Preload<T>(std::string("KestroEngine.") + name, &KestroLua::OpenInEngine<Register>);
}

void BindLazyOpeners(Registrar& reg) {
    using namespace KestroEngine;
    using namespace KestroLua;
    Lazy<MeshRenderer, &MeshRendererWrap::Register>(reg, "MeshRenderer");
    Lazy<SkinnedMeshRenderer, &SkinnedMeshRendererWrap::Register>(reg, "SkinnedMeshRenderer");
    Lazy<MeshCollider, &MeshColliderWrap::Register>(reg, "MeshCollider");
    Lazy<SphereCollider, &SphereColliderWrap::Register>(reg, "SphereCollider");
    Lazy<CharacterController, &CharacterControllerWrap::Register>(reg, "CharacterController");
    Lazy<CapsuleCollider, &CapsuleColliderWrap::Register>(reg, "CapsuleCollider");
    Lazy<Animation, &AnimationWrap::Register>(reg, "Animation");
    Lazy<AnimationClip, &AnimationClipWrap::Register>(reg, "AnimationClip");
    Lazy<AnimationState, &AnimationStateWrap::Register>(reg, "AnimationState");
    Lazy<AudioClip, &AudioClipWrap::Register>(reg, "AudioClip");
    Lazy<Rigidbody, &RigidbodyWrap::Register>(reg, "Rigidbody");
    Lazy<ParticleSystem, &ParticleSystemWrap::Register>(reg, "ParticleSystem");
    Lazy<Light, &LightWrap::Register>(reg, "Light");
}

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
    // The engine module comes first: every host class sits on an engine class (a window on the script
    // component, rich text on the UI text), and a class registers only after its base.
    BindEngineBases(reg);
    BindEngineModule(reg);
    BindGlobalClasses(reg);
    BindMsgboxModule(reg);
    BindGameNetModule(reg);
    BindTweenEnums(reg);
    BindSystemModule(reg);
    BindCallbackModules(reg);
    reg.EndModule();
    BindLazyOpeners(reg);
    const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - start;
    // Written only while the bridge's logger is switched on.
    KestroLua::BridgeLog::Info("Register lua type cost time: " + SecondsText(elapsed.count()));
}
