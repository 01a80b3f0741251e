#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetTypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

constexpr const char* kController = R"({
  "parameters": [{"name": "index", "default": 0}, {"name": "hp", "default": 10}],
  "layers": [{
    "name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 2, "loop": true},
               {"name": "Run", "length": 0.5, "loop": true, "speed": 2},
               {"name": "Die", "length": 1}],
    "transitions": [
      {"from": "Any", "to": "Run", "duration": 0.25,
       "conditions": [{"parameter": "index", "mode": "Equals", "value": "Base Layer.Run"}]},
      {"from": "Run", "to": "Idle", "exitTime": 1.9,
       "conditions": [{"parameter": "index", "mode": "NotEqual", "value": "Base Layer.Run"}]},
      {"from": "Any", "to": "Die", "conditions": [{"parameter": "hp", "mode": "Less", "value": 1}]}
    ]}, {
    "name": "Upper", "states": [{"name": "Wave", "length": 1}]
  }]
})";

class AnimatorTest : public ::testing::Test {
protected:
    Animator* MakeAnimator() {
        std::string error;
        Ref<AnimatorController> controller = AnimatorController::FromJson(kController, &error);
        EXPECT_TRUE(controller) << error;
        auto* animator = go->AddComponent<Animator>();
        animator->setRuntimeAnimatorController(controller);
        return animator;
    }
    KestroTest::EngineHarness harness{0.1};
    Ref<SceneObject> go = SceneObject::Create("Model");
};

int Hash(const char* path) {
    return Animator::StringToHash(path);
}

}  // namespace

TEST_F(AnimatorTest, TransitionsFireOnConditionsAndCrossFade) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Idle"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(a->GetInteger("hp"), 10);
    a->Update(1.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    a->SetInteger("index", Hash("Base Layer.Run"));
    a->Update(0.1f);
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Idle"))
        << "the source while fading";
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Run"));
    a->Update(0.1f);
    EXPECT_NEAR(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.4f, 1e-5);
    a->Update(0.2f);
    EXPECT_FALSE(a->IsInTransition(0));
    const AnimatorStateInfo run = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(run.fullPathHash, Hash("Base Layer.Run"));
    EXPECT_NEAR(run.normalizedTime, 0.3f * 2 / 0.5f, 1e-5)
        << "advanced at its own speed since the fade began";
    EXPECT_FLOAT_EQ(run.length, 0.25f);
    EXPECT_TRUE(run.loop);

    // Leaving Run waits for its exit time; no transition goes back to the state it leaves from.
    a->SetInteger("index", 0);
    a->Update(0.1f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Run"));
    a->Update(0.1f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Idle"));

    // The animator's speed scales its time; the engine's frame drives it too.
    a->SetInteger("hp", 0);
    a->setSpeed(0.5f);
    harness.Step();
    harness.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Die"));
    harness.Step();
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5);
}

TEST_F(AnimatorTest, PlayJumpsInWhicheverLayerHoldsTheState) {
    Animator* a = MakeAnimator();
    ASSERT_EQ(a->layerCount(), 2);
    EXPECT_TRUE(a->HasState(1, Hash("Upper.Wave")));
    EXPECT_FALSE(a->HasState(0, Hash("Upper.Wave")));
    a->Play(Hash("Upper.Wave"), -1, 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
    a->Play(Hash("Base Layer.Die"), -1, 0.25f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Die"));
    a->Play(12345);  // unknown: nothing changes
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Die"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(7).fullPathHash, 0);

    // Without a controller everything reads as zero.
    auto* empty = SceneObject::Create("Empty")->AddComponent<Animator>();
    empty->Update(1.0f);
    empty->Play(Hash("Base Layer.Die"));
    EXPECT_EQ(empty->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_FALSE(empty->IsInTransition(0));
    DestroyImmediate(empty->sceneObject());
}

TEST_F(AnimatorTest, MalformedControllersAreRefusedWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "parse"},
        {R"({"layers": []})", "no layers"},
        {R"({"layers": [{"name": "L", "states": []}]})", "no states"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "defaultState": "B"}]})", "no state \"B\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "Z"}]}]})",
         "no state \"Z\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A",
            "conditions": [{"parameter": "p", "mode": "Between", "value": 1}]}]}]})",
         "Between"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": "long"}]}]})",
         "animator controller"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Packs hand controllers out by their type name.
    EXPECT_TRUE(AssetTypeRegistry::Find(AnimatorController::kTypeName).has_value());
}
