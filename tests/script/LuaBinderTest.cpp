/*
 * Script-side checks of the bound engine classes: that names resolve in their modules, that
 * enumerations carry fixed numbers, and that animation and character controller objects driven
 * from Lua act on the real components. Each test starts the host, runs chunks through the fixture
 * and compares the result with the script's view, the C++ object or both. Where time matters, the
 * harness steps the clock by whole frames.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animation.h"
#include "tests/script/LuaHostFixture.h"

namespace ScriptTest {

// Adds nothing to the fixture and only names the suite. The fixture leaves the host down, so each
// test calls Start() before its first chunk.
class LuaBinderTest : public LuaHostFixture {};

// The bring-up registers every class that exists, each in the module scripts look in.
TEST_F(LuaBinderTest, ClassesLandInTheirModules) {
    Start();
    // Every entry is a Lua path evaluated as it stands. If just the last name is missing, its type
    // is 'nil' and the check names it; if an outer table is missing, indexing it raises a Lua
    // error, which ends the test through Eval.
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
    // Scripts may hold these as plain numbers, so a reordered enumeration shows up here.
    EXPECT_EQ(Eval("EaseTool.EaseType.linear"), "21");
    EXPECT_EQ(Eval("EaseTool.EaseType.easeOutBack"), "27");
    EXPECT_EQ(Eval("EaseTool.LoopType.pingPong"), "2");
    EXPECT_EQ(Eval("Tweener.Trigger.eOnPointerClick"), "2");
    // Linear easing halfway from 0 to 10: 0 + (10 - 0) * 0.5 = 5.
    EXPECT_EQ(Eval("EaseTool.easeValue(EaseTool.EaseType.linear, 0, 10, 0.5)"), "5");
}

}  // namespace ScriptTest

namespace ScriptTest {

// The legacy animation classes, opened when their first object reaches a script, drive the engine's
// component; enumeration arguments outside their values are refused.
TEST_F(LuaBinderTest, LegacyAnimationFromScriptsOnTheEngineClock) {
    Start();

    KestroEngine::Ref<KestroEngine::SceneObject> dancer = KestroEngine::SceneObject::Create("Dancer");
    auto* animation = dancer->AddComponent<KestroEngine::Animation>();
    // Without automatic play, it is the script's Play call that starts the clip.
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
    // Lua's "and" yields its second operand when the first is true, so the result is the clip
    // length, 1, and not "true".
    EXPECT_EQ(Eval("anim:IsPlaying('walk') and walk.clip.length"), "1");
    harness->Step(4);
    // Four steps advance the state by three frames, and the speed of 2 doubles that: 2 * 3 *
    // frameSeconds.
    EXPECT_NEAR(animation->GetState("walk")->time(), 2.0f * 3 * harness->frameSeconds(), 1e-4);
    // The object's metatable refers to the very table that require returns, so both ways lead to
    // one class.
    EXPECT_EQ(Eval("getmetatable(anim).class == require('KestroEngine.Animation')"), "true");
    // 3 lies inside the range of the wrap modes but is none of them, so a plain range check would
    // let it through. Play mode 1 is such a gap as well.
    EXPECT_NE(ErrorOf("anim.wrapMode = 3").find("wrap mode must be 0, 1, 2, 4 or 8, got 3"),
              std::string::npos);
    EXPECT_NE(ErrorOf("anim:Play('walk', 1)").find("play mode must be 0 or 4"), std::string::npos);
    Run("anim:Stop()");
    EXPECT_FALSE(animation->isPlaying());
}

// A character controller from a script walks onto a ledge and stands grounded.
TEST_F(LuaBinderTest, CharacterControllerFromScriptsMovesThroughThePhysicsWorld) {
    Start();
    KestroEngine::Ref<KestroEngine::SceneObject> floor = KestroEngine::SceneObject::Create("Floor");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<KestroEngine::BoxCollider>()->setSize({20, 1, 20});
    Run(R"(
        walker = KestroEngine.SceneObject.New('Walker')
        walker.transform.position = Vector3.New(0, 0.5, 0)
        cc = walker:AddComponent('CharacterController')
        cc.center = Vector3.New(0, 1, 0)
        flags = cc:Move(Vector3.New(0.5, -1, 0))
    )");
    EXPECT_EQ(Eval("flags"), "4");  // below
    EXPECT_EQ(Eval("cc.isGrounded"), "true");
    EXPECT_EQ(Eval("string.format('%.2f', walker.transform.position.x)"), "0.50");
    EXPECT_EQ(Eval("getmetatable(cc).class == require('KestroEngine.CharacterController')"), "true");
}

}  // namespace ScriptTest
