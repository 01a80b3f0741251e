/*
 * Steps tweens frame by frame and checks the run state of Tweener through TweenScale: factor,
 * direction, looping, delay, finishing and reuse. Many tests start a scale tween from zero to one
 * with Probe, so the x scale read by Shown can be compared with the factor. A frame of the fixture
 * lasts a thirtieth of a second, and a fresh tween takes two steps in its first frame, which
 * shifts the expected numbers by one. The sign of amountPerDelta gives the direction, and
 * Tweener::current is state shared between tweens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "tests/widgets/TweenFixture.h"
#include "widgets/TweenScale.h"

namespace {

using namespace KestroEngine;
using WidgetTest::LogLines;
using WidgetTest::TweenFixture;

class TweenerTest : public TweenFixture {
protected:
    // A scale tween whose x mirrors the eased factor.
    TweenScale* Probe(SceneObject* go, float duration = 1.0f) {
        return TweenScale::Begin(go, Vector3::zero(), Vector3::one(), duration, 0.0f);
    }
    float Shown(SceneObject* go) { return go->transform().localScale().x; }
};

// With a duration of 1, one step adds 1/30. The first frame gives 2/30, and the second adds one
// more for 3/30.
TEST_F(TweenerTest, NewTweenAdvancesTwiceOnItsFirstFrame) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go);
    EXPECT_EQ(Shown(go), 0.0f);  // the start value at once
    Step();
    EXPECT_NEAR(tween->factor(), 2.0f / 30.0f, 1e-5f);
    Step();
    EXPECT_NEAR(tween->factor(), 3.0f / 30.0f, 1e-5f);
    EXPECT_NEAR(Shown(go), 3.0f / 30.0f, 1e-5f);
}

TEST_F(TweenerTest, OneShotRunEndsAtItsEndAndSwitchesOff) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go, 0.5f);
    StepSeconds(0.6);
    EXPECT_EQ(tween->factor(), 1.0f);
    EXPECT_EQ(Shown(go), 1.0f);
    EXPECT_FALSE(tween->enabled());
    EXPECT_FALSE(tween->hasStarted());

    tween->Play(false);
    StepSeconds(0.6);
    EXPECT_EQ(tween->factor(), 0.0f);
    EXPECT_EQ(Shown(go), 0.0f);
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenerTest, ZeroDurationEndsAtTheEndOfItsDirection) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go, 0.0f);
    EXPECT_EQ(Shown(go), 1.0f);
    EXPECT_FALSE(tween->enabled());

    tween->Play(false);  // runs its step at once
    EXPECT_EQ(tween->factor(), 0.0f);
    EXPECT_EQ(Shown(go), 0.0f);
    EXPECT_FALSE(tween->enabled());

    // Even on a frame that took no time (game time paused) the forward run ends at 1, not at 0.
    Time::setTimeScale(0.0f);
    tween->ignoreTimeScale = false;
    tween->Play(true);
    EXPECT_EQ(tween->factor(), 1.0f);
    EXPECT_EQ(Shown(go), 1.0f);
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenerTest, TinyDurationsSaturateInsteadOfOverflowing) {
    SceneObject* go = NewObject();
    // 1e-45 rounds to the smallest positive float, so dividing 1 by it exceeds the float range.
    // Infinity in the ping-pong arithmetic could turn into NaN, which the checks below would catch
    // as well.
    TweenScale* tween = Probe(go, 1e-45f);
    tween->style = EaseTool::LoopType::pingPong;
    Step(3);
    EXPECT_TRUE(std::isfinite(tween->factor()));
    EXPECT_TRUE(std::isfinite(Shown(go)));
}

TEST_F(TweenerTest, LoopAndPingPongCycles) {
    struct Case {
        EaseTool::LoopType style;
        bool forward;
        std::vector<float> factors;  // after each frame
    };
    // Quarter steps: two on the first frame (first-frame and per-frame step), one on each after.
    const Case cases[] = {
        {EaseTool::LoopType::loop, true, {0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.25f}},
        {EaseTool::LoopType::pingPong, true, {0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f}},
        // Played backward a loop never wraps below 0: it rests at the start, still running.
        {EaseTool::LoopType::loop, false, {0.25f, 0.0f, -0.25f, -0.5f}},
    };
    // A factor of exactly 1 or 0 is kept; the wrap or turn comes with the step beyond it. For a
    // loop 1.0 + 0.25 = 1.25 wraps to 0.25; for ping-pong 1.25 turns back to 0.75, and later -0.25
    // becomes 0.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        SceneObject* go = NewObject();
        TweenScale* tween = Probe(go);
        tween->style = c.style;
        // A fixed delta replaces the frame time, so each step is 0.25, a value that floats hold
        // exactly; the factors can be compared without tolerance.
        tween->fixedDelta = 0.25f;
        if (!c.forward) Step();  // up to 0.5 first
        for (size_t i = 0; i < c.factors.size(); ++i) {
            // From 0.5, Play(false) steps to 0.25 without a frame, and the frames after it go on
            // by one step each down to -0.5.
            if (!c.forward && i == 0)
                tween->Play(false);  // one step at once
            else
                Step();
            EXPECT_EQ(tween->factor(), c.factors[i]) << "frame " << i;
            EXPECT_EQ(Shown(go), std::clamp(c.factors[i], 0.0f, 1.0f)) << "frame " << i;
        }
        EXPECT_TRUE(tween->enabled());
    }
}

TEST_F(TweenerTest, PingPongTurnsRoundAtEachEnd) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go);
    tween->style = EaseTool::LoopType::pingPong;
    // A step longer than the whole run forces a turn within each step. Turning mirrors the factor
    // at the end it crossed: 2 - 1.25 = 0.75 at the top, and -0.5 becomes 0.5 at the bottom.
    tween->fixedDelta = 1.25f;
    Step();  // 1.25 becomes 0.75 backward, then 0.75 - 1.25 = -0.5 becomes 0.5 forward
    EXPECT_EQ(tween->factor(), 0.5f);
    EXPECT_GT(tween->amountPerDelta(), 0.0f);
    Step();  // 1.75 becomes 0.25, backward
    EXPECT_EQ(tween->factor(), 0.25f);
    EXPECT_LT(tween->amountPerDelta(), 0.0f);
}

TEST_F(TweenerTest, DelayHoldsTheStartAndAppliesAgainAfterDisabling) {
    SceneObject* go = NewObject();
    TweenScale* tween = TweenScale::Begin(go, Vector3::zero(), Vector3::one(), 1.0f, 0.5f);
    StepSeconds(0.4);
    EXPECT_EQ(tween->factor(), 0.0f);
    StepSeconds(0.2);
    EXPECT_GT(tween->factor(), 0.0f);

    // Switching off keeps the factor, but the delay of 0.5 starts over on switching on: 0.4
    // seconds change nothing, 0.6 do.
    tween->setEnabled(false);
    const float stopped = tween->factor();
    tween->setEnabled(true);
    StepSeconds(0.4);
    EXPECT_EQ(tween->factor(), stopped);
    StepSeconds(0.2);
    EXPECT_GT(tween->factor(), stopped);
}

TEST_F(TweenerTest, RealTimeByDefaultGameTimeOnRequest) {
    Time::setTimeScale(0.0f);
    TweenScale* real = Probe(NewObject("real"));
    TweenScale* game = Probe(NewObject("game"));
    game->ignoreTimeScale = false;
    Step(3);
    // Three frames make four steps, 4/30, because of the doubled first one. The game-time tween
    // sees a delta of 0.
    EXPECT_NEAR(real->factor(), 4.0f / 30.0f, 1e-5f);
    EXPECT_EQ(game->factor(), 0.0f);
}

TEST_F(TweenerTest, ChangingDurationKeepsTheDirection) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go);
    Step(15);
    tween->Play(false);
    // Read after Play(false), which already moves one step. Doubling the duration halves the step
    // from 1/30 to 1/60, and the new rate must keep its negative sign.
    const float before = tween->factor();
    tween->duration = 2.0f;
    Step();
    EXPECT_NEAR(tween->factor(), before - 1.0f / 60.0f, 1e-5f);
    EXPECT_LT(tween->amountPerDelta(), 0.0f);
}

TEST_F(TweenerTest, ToggleTurnsAFinishedRunBackAndAStartedOneForward) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go, 0.2f);
    StepSeconds(0.3);
    ASSERT_EQ(tween->factor(), 1.0f);
    tween->Toggle();
    EXPECT_TRUE(tween->enabled());
    StepSeconds(0.3);
    EXPECT_EQ(tween->factor(), 0.0f);
    tween->Toggle();
    StepSeconds(0.3);
    EXPECT_EQ(tween->factor(), 1.0f);
}

TEST_F(TweenerTest, ResetToBeginningSamplesTheStartOfTheDirection) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go);
    Step(5);
    tween->ResetToBeginning();
    EXPECT_EQ(tween->factor(), 0.0f);
    EXPECT_EQ(Shown(go), 0.0f);
    EXPECT_FALSE(tween->hasStarted());
    // Now the direction is backward, so the run begins at 1.
    tween->Play(false);
    tween->ResetToBeginning();
    EXPECT_EQ(tween->factor(), 1.0f);
    EXPECT_EQ(Shown(go), 1.0f);
}

TEST_F(TweenerTest, NoneEvaluatesTheCurveTwice) {
    SceneObject* go = NewObject();
    TweenScale* tween = Probe(go);
    tween->method = EaseTool::EaseType::None;
    tween->animationCurve = AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});  // smooth step
    // Sample sets the value directly, with no frame involved. The curve turns 0.25 into 0.15625,
    // and the second pass turns that into about 0.0656.
    tween->Sample(0.25f, false);
    const float once = 0.15625f;  // 3t^2 - 2t^3 at 0.25
    EXPECT_NEAR(Shown(go), 3 * once * once - 2 * once * once * once, 1e-6f);
}

TEST_F(TweenerTest, FinishedCallbackRunsOnceWithCurrentSetAndRestored) {
    SceneObject* go = NewObject();
    TweenScale* other = Probe(NewObject("other"));
    // Puts another tween in place as current, to show that finishing restores the earlier value
    // and does not just clear it.
    Tweener::setCurrent(other);

    int early = 0;
    TweenScale* tween = go->AddComponent<TweenScale>();
    tween->AddOnFinished([&] { ++early; });
    tween = Probe(go, 0.2f);  // clears callbacks set before

    int calls = 0;
    Tweener* seen = nullptr;
    tween->AddOnFinished([&] {
        ++calls;
        seen = Tweener::current();
    });
    StepSeconds(1.0);
    tween->Sample(1.0f, true);  // sampling alone never finishes
    EXPECT_EQ(early, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, tween);
    EXPECT_EQ(Tweener::current(), other);
}

TEST_F(TweenerTest, NestedFinishesSeeTheirOwnTween) {
    TweenScale* outer = Probe(NewObject("outer"), 0.1f);
    // With a duration of 0 inner has already finished here, before it has a callback; Play(true)
    // below finishes it again.
    TweenScale* inner = Probe(NewObject("inner"), 0.0f);
    std::vector<Tweener*> seen;
    inner->SetOnFinished([&] { seen.push_back(Tweener::current()); });
    outer->SetOnFinished([&] {
        seen.push_back(Tweener::current());
        inner->Play(true);  // finishes at once, inside this callback
        seen.push_back(Tweener::current());
    });
    StepSeconds(0.3);
    EXPECT_EQ(seen, (std::vector<Tweener*>{outer, inner, outer}));
    EXPECT_EQ(Tweener::current(), nullptr);
}

TEST_F(TweenerTest, CallbackFinishingItsOwnTweenAgainDoesNotRecurse) {
    TweenScale* tween = Probe(NewObject(), 0.0f);
    int calls = 0;
    tween->SetOnFinished([&] {
        // The limit of 5 keeps an unwanted recursion finite, so it would show as a count above 1
        // and not as a stack overflow.
        if (++calls < 5) tween->Play(true);
    });
    tween->Play(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenerTest, AddAndRemoveFinishedCallbacks) {
    TweenScale* tween = Probe(NewObject(), 0.1f);
    std::vector<int> order;
    const UIAction first = [&] { order.push_back(1); };
    const UIAction second = [&] { order.push_back(2); };
    tween->RemoveOnFinished(first);  // nothing to remove
    tween->AddOnFinished(first);
    tween->AddOnFinished(second);
    tween->AddOnFinished(first);
    // The list is first, second, first; removal takes the earliest match, leaving second, first.
    tween->RemoveOnFinished(first);  // one occurrence
    StepSeconds(0.3);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(TweenerTest, BeginReusesOnlyGroupZero) {
    SceneObject* go = NewObject();
    TweenScale* grouped = go->AddComponent<TweenScale>();
    grouped->tweenGroup = 2;
    grouped->setEnabled(false);

    TweenScale* fresh = Probe(go);
    EXPECT_NE(fresh, grouped);
    EXPECT_EQ(fresh->tweenGroup, 0);
    EXPECT_FALSE(grouped->enabled());
    EXPECT_EQ(go->GetComponents<TweenScale>().size(), 2u);

    fresh->method = EaseTool::EaseType::easeOutBack;
    fresh->style = EaseTool::LoopType::loop;
    fresh->delay = 0.25f;
    Step(3);
    // The template Begin resets factor, started state and style but keeps method and delay. The
    // rate follows the new duration: 1 / 2.0 = 0.5.
    TweenScale* again = Tweener::Begin<TweenScale>(go, 2.0f);
    EXPECT_EQ(again, fresh);
    EXPECT_EQ(go->GetComponents<TweenScale>().size(), 2u);
    EXPECT_EQ(again->factor(), 0.0f);
    EXPECT_FALSE(again->hasStarted());
    EXPECT_EQ(again->style, EaseTool::LoopType::none);
    EXPECT_EQ(again->method, EaseTool::EaseType::easeOutBack);  // kept
    EXPECT_EQ(again->delay, 0.25f);                             // kept too
    EXPECT_NEAR(again->amountPerDelta(), 0.5f, 1e-6f);
}

TEST_F(TweenerTest, BeginWithoutAnObjectLogsAndGivesNull) {
    LogLines log;
    EXPECT_EQ(Tweener::Begin<TweenScale>(nullptr, 1.0f), nullptr);
    EXPECT_EQ(TweenScale::Begin(nullptr, Vector3::zero(), Vector3::one(), 1.0f, 0.0f), nullptr);
    EXPECT_EQ(log.Count("Unable to add TweenScale to null"), 2);

    // The Ref still gives a non-null pointer after DestroyImmediate, so this covers a destroyed
    // object, which the message names instead of null.
    Ref<SceneObject> gone = SceneObject::Create("gone");
    DestroyImmediate(gone.get());
    EXPECT_EQ(Tweener::Begin<TweenScale>(gone.get(), 1.0f), nullptr);
    EXPECT_EQ(log.Count("Unable to add TweenScale to gone (SceneObject)"), 1);
}

TEST_F(TweenerTest, EditorResetTakesTheCurrentValueAsBothEnds) {
    SceneObject* go = NewObject();
    TweenScale* tween = go->AddComponent<TweenScale>();
    tween->setValue(Vector3(2, 3, 4));
    tween->Reset();
    EXPECT_EQ(tween->from, Vector3(2, 3, 4));
    EXPECT_EQ(tween->to, Vector3(2, 3, 4));
}

}  // namespace
