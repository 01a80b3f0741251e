/*
 * Loads animator controllers from JSON text and checks how an Animator plays them, either by
 * calling Update with chosen times or by stepping the engine harness in frames of 0.1 s. One
 * controller has transitions and two layers; the other has clips with events and curves, whose
 * effects land on a ClipListener beside the Animator on the same object. Expected values follow
 * from clip lengths, speeds and the time passed so far, so the order of the Update and Step calls
 * within a test matters. The last test feeds in broken controllers and checks the reason given for
 * each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetTypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Writes down the messages its object receives, and carries fields that clip curves drive.
class ClipListener : public ScriptComponent {
    KESTRO_COMPONENT(ClipListener)

public:
    std::vector<std::string> heard;
    float level = 0.0f;
    int steps = 0;
    bool lit = false;
    bool stopOnHit = false;

protected:
    // Records a call as "Hit(x)", or "Start()" when the argument is empty. The entry is made
    // before the Animator is disabled, so the event that stops the step is itself still in the
    // list.
    bool OnMessage(const std::string& method, const std::string& argument) override {
        heard.push_back(method + "(" + argument + ")");
        if (stopOnHit && method == "Hit") sceneObject()->GetComponent<Animator>()->setEnabled(false);
        return method != "Nobody";
    }
};

}  // namespace

// The names registered here are what the curves in kClipController refer to through "type" and
// "field"; renaming one side alone would leave a curve without its target.
KESTRO_DEFINE_TYPE(ClipListener, &ScriptComponent::StaticType(), [](auto& t) {
    t.Field("level", &ClipListener::level);
    t.Field("steps", &ClipListener::steps);
    t.Field("lit", &ClipListener::lit);
})

namespace {

// Spin lists its events out of time order, so the test shows that they are sorted. Once has events
// at both ends of its clip, 0 and 1. The tangents of level and steps equal the slope between their
// keys, which makes them straight lines: level is 4t and steps is 10t. The curve on "Missing" has
// no such child to write to; were it applied to the object itself, level would read 9.
constexpr const char* kClipController = R"({
  "layers": [{
    "name": "Base Layer", "defaultState": "Spin",
    "states": [
      {"name": "Spin", "length": 1, "loop": true,
       "events": [{"time": 0.75, "function": "Step", "string": "b"}, {"time": 0.25, "function": "Step", "string": "a"}]},
      {"name": "Once", "length": 1,
       "events": [{"time": 0, "function": "Start"}, {"time": 0.5, "function": "Hit", "string": "x"},
                  {"time": 1, "function": "End"}],
       "curves": [
         {"type": "ClipListener", "field": "level",
          "keys": [{"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 4, "inTangent": 4}]},
         {"path": "", "type": "ClipListener", "field": "steps",
          "keys": [{"time": 0, "value": 0, "outTangent": 10}, {"time": 1, "value": 10, "inTangent": 10}]},
         {"type": "ClipListener", "field": "lit", "keys": [{"time": 0, "value": 0}, {"time": 0.8, "value": 1}]},
         {"path": "Missing", "type": "ClipListener", "field": "level", "keys": [{"time": 0, "value": 9}]}]}]
  }]
})";

// A condition value given as a state path is compared as that path's hash, so setting "index" to
// Hash("Base Layer.Run") meets the first transition. Run is 0.5 s long at speed 2 and so lasts
// 0.25 s. Its exitTime counts in clip lengths, where 1.9 means near the end of the second pass.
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
    // The component belongs to go, so the returned pointer is good only as long as that object
    // lives.
    Animator* MakeAnimator() {
        std::string error;
        Ref<AnimatorController> controller = AnimatorController::FromJson(kController, &error);
        EXPECT_TRUE(controller) << error;
        auto* animator = go->AddComponent<Animator>();
        animator->setRuntimeAnimatorController(controller);
        return animator;
    }
    // Declared before go, so the harness is still there when go is released.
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
    // Half of the 2 s Idle clip. No transition fires, as index is 0 and hp is 10.
    a->Update(1.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    a->SetInteger("index", Hash("Base Layer.Run"));
    // The step that meets the condition starts the fade but adds no time to it, so the next 0.1 s
    // gives 0.1 / 0.25 = 0.4.
    a->Update(0.1f);
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Idle"))
        << "the source while fading";
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Run"));
    a->Update(0.1f);
    EXPECT_NEAR(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.4f, 1e-5);
    // Brings the fade to 0.3 s, past its 0.25 s, and so ends it. Run has moved on through all of
    // that time: 0.3 * 2 / 0.5 = 1.2 clip lengths.
    a->Update(0.2f);
    EXPECT_FALSE(a->IsInTransition(0));
    const AnimatorStateInfo run = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(run.fullPathHash, Hash("Base Layer.Run"));
    EXPECT_NEAR(run.normalizedTime, 0.3f * 2 / 0.5f, 1e-5)
        << "advanced at its own speed since the fade began";
    // The reported length takes the state's speed into account: 0.5 / 2.
    EXPECT_FLOAT_EQ(run.length, 0.25f);
    EXPECT_TRUE(run.loop);

    // Leaving Run waits for its exit time; no transition goes back to the state it leaves from.
    a->SetInteger("index", 0);
    // Each 0.1 s adds 0.4 clip lengths to Run. This step reaches 1.6, short of 1.9; the next
    // reaches 2.0 and leaves. That transition has no duration, so Idle is current within the same
    // step.
    a->Update(0.1f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Run"));
    a->Update(0.1f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Idle"));

    // The animator's speed scales its time; the engine's frame drives it too.
    a->SetInteger("hp", 0);
    a->setSpeed(0.5f);
    // The first frame carries no time, so Die is entered without advancing. The two frames after
    // it give 2 * 0.1 * 0.5 = 0.1 of the 1 s clip.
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
    // Layer -1 looks for the state in the layers, and the last argument is the start point in clip
    // lengths. The jump shows at once, without an Update.
    a->Play(Hash("Upper.Wave"), -1, 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
    a->Play(Hash("Base Layer.Die"), -1, 0.25f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Die"));
    a->Play(12345);  // unknown: nothing changes
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Die"));
    // A layer index past the end gives an empty state, not an error.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(7).fullPathHash, 0);

    // Without a controller everything reads as zero.
    auto* empty = SceneObject::Create("Empty")->AddComponent<Animator>();
    empty->Update(1.0f);
    empty->Play(Hash("Base Layer.Die"));
    EXPECT_EQ(empty->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_FALSE(empty->IsInTransition(0));
    // This object is not the fixture's go, so the test removes it itself.
    DestroyImmediate(empty->sceneObject());
}

TEST_F(AnimatorTest, ClipEventsGoToTheObjectInTimeOrderEvenWhenAStepPassesSeveralLoops) {
    std::string error;
    Ref<AnimatorController> controller = AnimatorController::FromJson(kClipController, &error);
    ASSERT_TRUE(controller) << error;
    auto* listener = go->AddComponent<ClipListener>();
    auto* animator = go->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);

    // Passes only the event at 0.25, the second one in the JSON.
    animator->Update(0.3f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Step(a)"}));
    // One step from 0.3 to 2.6 s passes three loops' events: 0.75, 1.25, 1.75 and 2.25, in order.
    listener->heard.clear();
    animator->Update(2.3f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Step(b)", "Step(a)", "Step(b)", "Step(a)"}));

    // A one-shot clip: its start event on the first step, the rest at their times, nothing after its end.
    listener->heard.clear();
    animator->Play(Hash("Base Layer.Once"));
    // The event at time 0 lies exactly where the step begins, so the first step after Play has to
    // include its own start. The clip then stands at 0.1, 0.6, 1.1 and 2.1 s, passing Start, Hit,
    // End and nothing.
    animator->Update(0.1f);
    animator->Update(0.5f);
    animator->Update(0.5f);
    animator->Update(1.0f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Start()", "Hit(x)", "End()"}));

    // A handler that disables the animator stops the rest of that step's events.
    listener->heard.clear();
    listener->stopOnHit = true;
    animator->Play(Hash("Base Layer.Once"));
    // This one step covers the whole clip, so End is due in it as well; it is missing only because
    // the Animator is checked again after each handler.
    animator->Update(2.0f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Start()", "Hit(x)"}));
}

TEST_F(AnimatorTest, ClipCurvesWriteTheirFieldsEachFrameOnTheEnginesClock) {
    std::string error;
    Ref<AnimatorController> controller = AnimatorController::FromJson(kClipController, &error);
    ASSERT_TRUE(controller) << error;
    auto* listener = go->AddComponent<ClipListener>();
    auto* animator = go->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);
    harness.Step();  // the first frame has no frame time
    // Played after the untimed frame, so the three frames that follow put the clip at 0.3 s, where
    // level is 4 * 0.3 = 1.2 and steps is 3.
    animator->Play(Hash("Base Layer.Once"));
    harness.Step(3);  // 0.3 s of frames of 0.1 s
    EXPECT_NEAR(listener->level, 1.2f, 1e-3f);
    EXPECT_EQ(listener->steps, 3);
    EXPECT_FALSE(listener->lit);
    harness.Step(4);
    EXPECT_NEAR(listener->level, 2.8f, 1e-3f);
    EXPECT_EQ(listener->steps, 7);
    // Already true at 0.7 s, before the key at 0.8: the curve is read between its keys, and the
    // value is turned into a bool.
    EXPECT_TRUE(listener->lit);
    // Past the end the last key holds; the curve with no target is skipped.
    harness.Step(10);
    // The clip was 1 s long and 1.7 s have passed; 4 and 10 are the values of the last keys.
    EXPECT_NEAR(listener->level, 4.0f, 1e-3f);
    EXPECT_EQ(listener->steps, 10);
}

TEST_F(AnimatorTest, MalformedControllersAreRefusedWithAReason) {
    // Each text is broken in one way, and the reason is a part of the message that must appear.
    // Where a name or mode is at fault, the message has to quote it, as with "B", "Z" and Between.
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
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
            "events": [{"time": 1.5, "function": "Hit"}]}]}]})",
         "outside the clip"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"time": 0, "function": ""}]}]}]})",
         "names no function"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "curves": [{"type": "T", "field": "f",
            "keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}]}]}]})",
         "out of order"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "curves": [{"type": "T", "field": "f",
            "keys": []}]}]}]})",
         "no keys"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "curves": [{"type": "", "field": "f",
            "keys": [{"time": 0, "value": 0}]}]}]}]})",
         "no type or field"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "curves": [{"path": "a//b", "type": "T",
            "field": "f", "keys": [{"time": 0, "value": 0}]}]}]}]})",
         "malformed path"},
    };
    for (const auto& c : cases) {
        // New for each case, so a message left from the one before can't satisfy the check.
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Packs hand controllers out by their type name.
    EXPECT_TRUE(AssetTypeRegistry::Find(AnimatorController::kTypeName).has_value());
}
