#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "startup/HostTypes.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Every component type that templates, scenes and packs carry. Each test runs in its own process, so
// nothing but the engine's start and the client's registration has named a type before the load.
const char* const kContentTypes[] = {
    // engine
    "Transform",
    "RectTransform",
    "Camera",
    "Light",
    "AudioListener",
    "Animator",
    "AudioSource",
    "ParticleSystem",
    "MeshFilter",
    "MeshRenderer",
    "SkinnedMeshRenderer",
    "LineRenderer",
    "BoxCollider",
    "SphereCollider",
    "CapsuleCollider",
    "MeshCollider",
    "Rigidbody",
    "PolygonCollider2D",
    "NavMeshAgent",
    "NavMeshSurface",
    "CameraPathAnimator",
    "Canvas",
    "CanvasScaler",
    "CanvasGroup",
    "GraphicRaycaster",
    "EventSystem",
    "StandaloneInputModule",
    "Image",
    "RawImage",
    "Text",
    "Mask",
    "RectMask2D",
    "Button",
    "Toggle",
    "ToggleGroup",
    "Slider",
    "Scrollbar",
    "ScrollRect",
    "InputField",
    "Dropdown",
    "LayoutElement",
    "HorizontalLayoutGroup",
    "VerticalLayoutGroup",
    "GridLayoutGroup",
    "ContentSizeFitter",
    "Shadow",
    "Outline",
    // start-up and managers
    "Main",
    "AssetBundleManager",
    "LuaManager",
    "InputManager",
    "AudioManager",
    "EffectManager",
    "CameraManager",
    "UIManager",
    "UIFloatManager",
    // windows and their controls
    "UIMsgbox",
    "UIBlackFade",
    "UILoading",
    "UISplash",
    "UISmallLoading",
    "UIScriptGeneric",
    "UIScenePick",
    "UIHeadInfo",
    "UIEventTrigger",
    "UIPlaySound",
    "UIDragDropObject",
    "UILocalize",
    "ScrollRectEdge",
    "UISlider",
    "UIActiveObjects",
    "UIToggleColor",
    "UIToggleObjects",
    "UILoop",
    "UILoopPage",
    "LoopScrollRect",
    "UIToggleTree",
    // widgets and tweens
    "ButtonScale",
    "PressGapEvent",
    "ImageExternalEvent",
    "PinchZoom",
    "ImageAnimation",
    "RichText",
    "UICurveText",
    "UIPolygon",
    "UIRadar5D",
    "UIVariantImage",
    "CircleImage",
    "CircleRawImage",
    "NoneImage",
    "MaskHollow",
    "GradientEx",
    "ColorScale",
    "Mirror",
    "AlignmentTopFirstVertex",
    "RectSizeFitter",
    "ContentSizeFitterMax",
    "LayoutElementMax",
    "TweenAlpha",
    "TweenColor",
    "TweenLayoutElement",
    "TweenPosition",
    "TweenRect",
    "TweenRotation",
    "TweenScale",
    "TweenShake",
    "TweenSlider",
    "TweenText",
    "TweenBezier",
    "PlayTween",
    "ToggleTween",
    // scene
    "Unit",
    "UnitTrigger",
    "InputNavigator",
    "LineRenderSetting",
    "CameraAdapt",
    "SpinWithMouse",
    "SpinWithMouseCamera",
    "ImageEffectOcclusion",
    "GrabRT",
    "NavMeshBuilder",
    "NavMeshPoly",
    "SM_destroyThis",
    "SM_fixedWorldZ",
    "SM_moveThis",
    "SM_particleFadeOut",
    "SM_prefabGenerator",
    "SM_randomActive",
    "SM_renderDelay",
    "SM_renderOrder",
    "SM_rotateThis",
    "SM_QualityControl",
    // the PC edition's windows
    "UILoginWindowsTrelvikSDK",
    "UIInitializeWindowsTrelvikSDK",
    "UITipWindowsTrelvikSDK",
    "UIInputInviteCodeWindowsTrelvikSDK",
    "UIPayGotoWindowsTrelvikSDK",
    "UIUserCenterWindowsTrelvikSDK",
    "UIFloatBallWindowsTrelvikSDK",
};

TEST(HostTypes, ATemplateNamingEveryContentTypeLoadsRightAfterTheClientsRegistration) {
    KestroTest::EngineHarness harness;  // the engine registers its own types, as in the client
    RegisterHostTypes();
    nlohmann::json children = nlohmann::json::array();
    for (const char* type : kContentTypes) {
        nlohmann::json components = nlohmann::json::array({{{"type", "RectTransform"}}});
        if (std::string(type) != "RectTransform" && std::string(type) != "Transform")
            components.push_back({{"type", type}});
        children.push_back({{"name", type}, {"components", components}});
    }
    const nlohmann::json content = {{"name", "Content"}, {"active", false}, {"children", children}};
    Ref<SceneObject> root;
    ASSERT_NO_THROW(root = LoadTemplateText(content.dump(), "content.json"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->transform().childCount(), std::size(kContentTypes));
    DestroyImmediate(root.get());
}

}  // namespace
