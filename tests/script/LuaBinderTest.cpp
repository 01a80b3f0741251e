#include "engine/core/SceneObject.h"
#include "engine/scene/Animation.h"
#include "tests/script/LuaHostFixture.h"

namespace ScriptTest {

class LuaBinderTest : public LuaHostFixture {};

// The bring-up registers every class that exists, each in the module scripts look in.
TEST_F(LuaBinderTest, ClassesLandInTheirModules) {
    Start();
    const char* present[] = {
        "EncryptTool",
        "ComponentTool",
        "DebugTool",
        "EaseTool",
        "Tweener",
        "TweenScale",
        "TweenAlpha",
        "PlayTween",
        "ToggleTween",
        "WaitForSignal",
        "QuickLZ",
        "KestroEngine.SceneObject",
        "KestroEngine.RectTransform",
        "KestroEngine.Canvas",
        "KestroEngine.CanvasGroup",
        "KestroEngine.ResourcePack",
        "KestroEngine.PackManifest",
        "KestroEngine.AsyncOperation",
        "KestroEngine.Texture2D",
        "KestroEngine.LegacyDownload",
        "KestroEngine.BuiltinResources",
        "KestroEngine.UI.Button",
        "KestroEngine.UI.Text",
        "KestroEngine.UI.Image",
        "KestroEngine.UI.ScrollRect",
        "KestroEngine.UI.Dropdown.OptionData",
        "KestroEngine.Events.UIAction",
        "KestroEngine.Networking.WebRequest",
        "KestroEngine.RectTransform.ReapplyDrivenProperties",
        "UIBase",
        "UIManager",
        "UIMsgbox",
        "UIMsgbox.Style",
        "UIMsgbox.MsgboxCallback",
        "UILoading",
        "UIBlackFade",
        "UISmallLoading",
        "ScreenTool",
        "ButtonScale",
        "SDKImpl",
        "UIScriptGeneric",
    };
    for (const char* name : present)
        EXPECT_EQ(Eval("type(" + std::string(name) + ") ~= 'nil'"), "true") << name;
}

TEST_F(LuaBinderTest, EnumerationsCarryTheirScriptValues) {
    Start();
    EXPECT_EQ(Eval("EaseTool.EaseType.linear"), "21");
    EXPECT_EQ(Eval("EaseTool.EaseType.easeOutBack"), "27");
    EXPECT_EQ(Eval("EaseTool.LoopType.pingPong"), "2");
    EXPECT_EQ(Eval("Tweener.Trigger.eOnPointerClick"), "2");
    EXPECT_EQ(Eval("EaseTool.easeValue(EaseTool.EaseType.linear, 0, 10, 0.5)"), "5");
}

}  // namespace ScriptTest

namespace ScriptTest {

// Classes registered on first need: absent after the bring-up, opened once by a require of their
// preload name or by the first object of theirs that reaches a script.
TEST_F(LuaBinderTest, LazyEngineClassesOpenOnFirstNeedAndDriveTheEngine) {
    Start();
    for (const char* name : {"Animation", "AnimationClip", "AnimationState"})
        EXPECT_EQ(Eval(std::string("rawget(KestroEngine, '") + name + "') == nil"), "true") << name;
    EXPECT_EQ(Eval("require('KestroEngine.AnimationClip') == KestroEngine.AnimationClip"), "true");

    KestroEngine::Ref<KestroEngine::SceneObject> dancer = KestroEngine::SceneObject::Create("Dancer");
    auto* animation = dancer->AddComponent<KestroEngine::Animation>();
    animation->setPlayAutomatically(false);
    animation->AddClip(
        KestroEngine::MakeRef<KestroEngine::AnimationClip>("walk", 1.0f, KestroEngine::WrapMode::Loop),
        "walk");
    Run(R"(
        anim = KestroEngine.SceneObject.Find('Dancer'):GetComponent('Animation')
        anim:Play('walk')
        walk = anim:GetState('walk')
        walk.speed = 2
    )");
    EXPECT_EQ(Eval("anim:IsPlaying('walk') and walk.clip.length"), "1");
    harness->Step(4);
    EXPECT_NEAR(animation->GetState("walk")->time(), 2.0f * 3 * harness->frameSeconds(), 1e-4);
    EXPECT_EQ(Eval("getmetatable(anim).class == require('KestroEngine.Animation')"), "true");
    EXPECT_NE(ErrorOf("anim.wrapMode = 3").find("wrap mode must be 0, 1, 2, 4 or 8, got 3"),
              std::string::npos);
    EXPECT_NE(ErrorOf("anim:Play('walk', 1)").find("play mode must be 0 or 4"), std::string::npos);
    Run("anim:Stop()");
    EXPECT_FALSE(animation->isPlaying());
}

}  // namespace ScriptTest
