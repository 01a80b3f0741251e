/*
 * Checks how a unit picks and plays its motions. A request is judged by priority, looping, replay
 * group and exit time, and once accepted its hash stays pending until the animator's current state
 * matches it. That takes two steps without a cross-fade, one to write the animator's index
 * parameter and one for the transition, while forced motions and restarts play at once. The rules
 * come from a table shared through MotionHash, which a unit can override with entries of its own.
 * Tests place the animator with PlayAt, make a request, step, and compare states by name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Animator.h"
#include "scene/MotionHash.h"
#include "scene/Unit.h"
#include "tests/scene/UnitFixture.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
using UnitTestSupport::Hash;
using UnitTestSupport::UnitFixture;

namespace {

class UnitMotionTest : public UnitFixture {
protected:
    // Puts the animator in a state at a normalised time, with "index" pointing at it so that the any-state
    // transitions leave it there.
    static void PlayAt(Unit* unit, const std::string& state, float t) {
        unit->animator()->SetInteger(MotionHash::CtrlIndexHash, Hash(state));
        unit->animator()->Play(Hash(state), -1, t);
    }
    // The name of the state the animator plays.
    static std::string Current(Unit* unit) {
        // Compares full path hashes in layer 0. A hash that no state there carries gives "?", so a
        // failed check prints a readable name instead of a number.
        for (const auto& s : unit->animator()->runtimeAnimatorController()->layers()[0].states)
            if (s.fullPathHash == unit->GetCurMotionHash()) return s.name;
        return "?";
    }
};

}  // namespace

TEST_F(UnitMotionTest, RequestsArePendingUntilTheAnimatorsTransitionReachesThem) {
    Unit* unit = MakeUnit();
    EXPECT_EQ(Current(unit), "Idle");
    // Starts from a different culling mode, so that the change to CullCompletely made by the
    // request can be seen.
    unit->animator()->setCullingMode(Animator::CullingMode::AlwaysAnimate);
    ASSERT_TRUE(unit->ChangeMotion(MotionHash::Run, 2.0f, false));
    EXPECT_EQ(unit->nextMotionNameHash(), MotionHash::Run);
    EXPECT_FLOAT_EQ(unit->animator()->speed(), 1.0f) << "the speed waits for the state";
    EXPECT_EQ(unit->animator()->cullingMode(), Animator::CullingMode::CullCompletely);
    harness.Step();  // the motion step points "index" at Run
    EXPECT_EQ(unit->animator()->GetInteger(MotionHash::CtrlIndexHash), MotionHash::Run);
    EXPECT_EQ(Current(unit), "Idle");
    harness.Step();  // the animator's transition takes it there; the motion step sees it
    EXPECT_EQ(Current(unit), "Run");
    EXPECT_EQ(unit->nextMotionNameHash(), 0);
    EXPECT_FLOAT_EQ(unit->animator()->speed(), 2.0f);

    // Over a cross-fade the request stays pending until the state is the current one.
    Unit* fading = MakeUnit("Fading", true, 0.5f);
    ASSERT_TRUE(fading->ChangeMotion(MotionHash::Walk, -1.0f, false));
    // After three steps the blend into Walk is under way, but Walk is not yet the current state,
    // so the hash must still be pending.
    harness.Step(3);
    EXPECT_TRUE(fading->animator()->IsInTransition(0));
    EXPECT_EQ(fading->nextMotionNameHash(), MotionHash::Walk);
    // The cap of 20 frames makes a blend that never completes fail the test instead of hanging it.
    ASSERT_TRUE(harness.StepUntil([&] { return fading->nextMotionNameHash() == 0; }, 20));
    EXPECT_EQ(Current(fading), "Walk");

    // A long state plays faster while the unit waits to leave it: a 4 s clip at twice the speed.
    KestroTest::LogRecorder log;  // "Long" is in no table
    PlayAt(unit, "Long", 0.0f);
    ASSERT_TRUE(unit->ChangeMotion(MotionHash::Idle, 1.0f, false));
    // The speed is still 2 from the Run request above. Without this reset the check for 2 after
    // the step would pass even if the motion step did nothing.
    unit->animator()->setSpeed(1.0f);
    harness.Step();
    EXPECT_EQ(Current(unit), "Long");
    EXPECT_FLOAT_EQ(unit->animator()->speed(), 2.0f);
    harness.Step();
    EXPECT_EQ(Current(unit), "Idle");
    // The faster playback belongs to the wait: on reaching Idle the animator takes the speed that
    // the request asked for, 1.
    EXPECT_FLOAT_EQ(unit->animator()->speed(), 1.0f);
    EXPECT_TRUE(log.Has("MotionHash not contain motion: ", LogType::Warning));
}

TEST_F(UnitMotionTest, ArbitrationWeighsPriorityLoopsGroupsAndExitTimes) {
    // A row gives the playing state, its normalised time, an optional request already waiting and
    // the new request to judge. Attacked, for example, has a shared exit time of 0.96, so Run is
    // refused at 0.5 and accepted at 0.97. Die is accepted over Attacked even at 0.1, because a
    // higher priority does not wait for the exit time.
    const struct {
        const char* playing;
        float t;
        const char* pending;
        const char* request;
        bool accepted;
    } cases[] = {
        {"Attacked", 0.5f, nullptr, "Run", false},      // lower priority before the exit time
        {"Attacked", 0.97f, nullptr, "Run", true},      // after it
        {"Attacked", 0.1f, nullptr, "Attacked", true},  // same replay group
        {"Die", 0.5f, nullptr, "Attacked", false},
        {"Die", 0.97f, nullptr, "Attacked", true},
        {"Attacked", 0.1f, nullptr, "Die", true},  // higher priority at once
        {"Idle", 0.1f, nullptr, "Walk", true},     // a looping state gives way
        {"Walk", 0.5f, nullptr, "Run", false},     // same priority, not looping, before 0.9
        {"Walk", 0.95f, nullptr, "Run", true},
        {"Floating", 0.1f, nullptr, "FloatUp", false},
        {"Idle", 0.1f, "Die", "Attacked", false},  // a pending higher request wins
        {"Idle", 0.1f, "Die", "Die", true},        // equal: judged against the (looping) current state
        {"Attacked", 0.1f, "Run", "Jump", true},   // a pending lower request gives way
    };
    for (const auto& c : cases) {
        // A new unit for each row keeps a pending request from one case out of the next.
        Unit* unit = MakeUnit(c.playing);
        PlayAt(unit, c.playing, c.t);
        // Forcing skips the arbitration, so a waiting request can be set up whatever is playing.
        // It also plays the motion at once, which is why the state has to be put back afterwards.
        if (c.pending) unit->ChangeMotionForce(Hash(c.pending), -1.0f, false);
        if (c.pending) PlayAt(unit, c.playing, c.t);  // keep the pending request, back to the case's state
        // This asks without requesting, so the pending hash under test is the one set up above.
        // The false selects the shared rules instead of the unit's own table.
        EXPECT_EQ(unit->IsChangeMotionEnable(Hash(c.request), false), c.accepted)
            << c.request << " over " << c.playing << " at " << c.t << (c.pending ? " pending " : "")
            << (c.pending ? c.pending : "");
    }
}

TEST_F(UnitMotionTest, TheSameNonLoopingStateRestartsAtOnce) {
    Unit* unit = MakeUnit();
    PlayAt(unit, "Attacked", 0.1f);
    // PlayAt has already pointed the index at Attacked. Clearing it proves that the restart writes
    // it again, since the check below would otherwise hold from the start.
    unit->animator()->SetInteger(MotionHash::CtrlIndexHash, 0);
    ASSERT_TRUE(unit->ChangeMotion(MotionHash::Attacked, 3.0f, false));
    EXPECT_EQ(Current(unit), "Attacked");
    // No step has run, so the jump from 0.1 back to 0.001 was made inside ChangeMotion itself. A
    // restart begins at 0.001 and not at exactly 0.
    EXPECT_NEAR(unit->GetCurMotionProcess(), 0.001f, 1e-5);
    EXPECT_EQ(unit->nextMotionNameHash(), 0);
    EXPECT_EQ(unit->animator()->GetInteger(MotionHash::CtrlIndexHash), MotionHash::Attacked);
    // The requested speed is remembered although nothing is pending and the animator keeps its
    // own.
    EXPECT_FLOAT_EQ(unit->nextMotionSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(unit->animator()->speed(), 1.0f) << "a restart keeps the animator's speed";

    // A looping state is not restarted: the request stays pending and the state plays on.
    PlayAt(unit, "Run", 0.5f);
    ASSERT_TRUE(unit->ChangeMotion(MotionHash::Run, -1.0f, false));
    EXPECT_NEAR(unit->GetCurMotionProcess(), 0.5f, 1e-5);
    EXPECT_EQ(unit->nextMotionNameHash(), MotionHash::Run);
}

TEST_F(UnitMotionTest, FinishedMotionsFallBackToIdleOrMoveOnInTheAir) {
    // Rows start late enough in the motion for the unit to leave it, if it leaves at all. Walk and
    // Attacked return to Idle, Floating and Falling go on to the next stage of their sequence, and
    // Die stays where it is, so a dead unit does not stand up by itself.
    const struct {
        const char* playing;
        float t;
        const char* then;
    } cases[] = {
        {"Walk", 0.85f, "Idle"},          {"Attacked", 0.9f, "Idle"},   {"Die", 0.9f, "Die"},
        {"Floating", 0.45f, "FloatDown"}, {"Falling", 0.45f, "FallUp"}, {"Idle", 0.95f, "Idle"},
    };
    for (const auto& c : cases) {
        Unit* unit = MakeUnit(c.playing);
        PlayAt(unit, c.playing, c.t);
        // Three steps leave room for the motion step to ask for the follow-up and for the
        // animator's transition to reach it.
        harness.Step(3);
        EXPECT_EQ(Current(unit), c.then) << c.playing;
    }

    // Before the exit time nothing happens.
    Unit* walker = MakeUnit();
    // Starting at 0.2 leaves the walk short of its exit time after three steps, so it must play on
    // and no follow-up may be pending.
    PlayAt(walker, "Walk", 0.2f);
    harness.Step(3);
    EXPECT_EQ(Current(walker), "Walk");
    EXPECT_EQ(walker->nextMotionNameHash(), 0);
}

TEST_F(UnitMotionTest, HitReactionsKeepAirborneAndKnockedDownUnitsInTheirSequence) {
    Unit* floating = MakeUnit();
    PlayAt(floating, "Floating", 0.3f);
    // A hit on a floating unit does not play Attacked. Floating is started again instead, which
    // the time shows by falling from 0.3 to 0.001 with no step in between.
    EXPECT_TRUE(floating->ChangeAttackedMotion(MotionHash::Attacked));
    EXPECT_EQ(Current(floating), "Floating");
    EXPECT_NEAR(floating->GetCurMotionProcess(), 0.001f, 1e-5) << "restarted";

    Unit* lying = MakeUnit();
    PlayAt(lying, "FallDown", 0.5f);
    EXPECT_TRUE(lying->ChangeAttackedMotion(MotionHash::Attacked));
    // Half-way through FallDown the unit is still going down, so the hit is turned into Falling,
    // the next stage on the ground.
    EXPECT_EQ(lying->nextMotionNameHash(), MotionHash::Falling);

    Unit* gettingUp = MakeUnit();
    PlayAt(gettingUp, "FallDown", 0.92f);
    EXPECT_TRUE(gettingUp->ChangeAttackedMotion(MotionHash::Attacked));
    // At 0.92 FallDown is nearly over and the same hit is accepted as a plain Attacked, so the
    // outcome depends on the time in the state and not just on its name.
    EXPECT_EQ(gettingUp->nextMotionNameHash(), MotionHash::Attacked);

    Unit* standing = MakeUnit();
    EXPECT_TRUE(standing->ChangeAttackedMotion(MotionHash::Floating));
    // A standing unit can't start in the middle of a sequence: asked for Floating it begins with
    // FloatUp, and below, asked for FallUp, it begins with FallDown.
    EXPECT_EQ(standing->nextMotionNameHash(), MotionHash::FloatUp);
    Unit* tripped = MakeUnit();
    EXPECT_TRUE(tripped->ChangeAttackedMotion(MotionHash::FallUp));
    EXPECT_EQ(tripped->nextMotionNameHash(), MotionHash::FallDown);
    // None is refused, even though an earlier request for this unit is still pending.
    EXPECT_FALSE(tripped->ChangeAttackedMotion(MotionHash::None));
}

TEST_F(UnitMotionTest, ForcedMotionsAndTheIdleMotionPlayAtOnce) {
    Unit* unit = MakeUnit();
    PlayAt(unit, "Die", 0.2f);
    // A mode that differs from the one a forced play sets, so the checks can tell whether the
    // setter acted.
    unit->animator()->setCullingMode(Animator::CullingMode::CullCompletely);
    unit->setDefaultIdleMotionHash(MotionHash::Idle);  // unchanged: nothing happens
    EXPECT_EQ(Current(unit), "Die");
    EXPECT_EQ(unit->animator()->cullingMode(), Animator::CullingMode::CullCompletely);

    // A new idle motion goes through no arbitration: it replaces Die at 0.2, long before Die could
    // be left by an ordinary request.
    unit->setDefaultIdleMotionHash(Hash("Long"));
    EXPECT_EQ(Current(unit), "Long");
    // The hash stays pending although the state is already current, because clearing it is left to
    // the next motion step.
    EXPECT_EQ(unit->nextMotionNameHash(), Hash("Long"));
    EXPECT_EQ(unit->animator()->cullingMode(), Animator::CullingMode::AlwaysAnimate);
    harness.Step();
    EXPECT_EQ(unit->nextMotionNameHash(), 0);

    unit->ChangeMotionForce(MotionHash::Walk, 2.0f, false);
    EXPECT_EQ(Current(unit), "Walk");
    EXPECT_FLOAT_EQ(unit->animator()->speed(), 2.0f);
    EXPECT_FLOAT_EQ(unit->GetCurMotionLength(), 0.5f);
    // None is ignored on the forced route as well, so Walk goes on.
    unit->ChangeMotionForce(MotionHash::None, 1.0f, false);
    EXPECT_EQ(Current(unit), "Walk");

    unit->setDefaultMoveMotionHash(MotionHash::Walk);
    EXPECT_EQ(unit->defaultMoveMotionHash(), MotionHash::Walk);
    // Plays the unit's own default idle, which was set to "Long" above, and not MotionHash::Idle.
    EXPECT_TRUE(unit->ChangeIdleMotion(true));
    EXPECT_EQ(Current(unit), "Long");
}

TEST_F(UnitMotionTest, SharedRulesHoldForEveryUnitAndOwnRulesOnlyForOne) {
    Unit* a = MakeUnit("A");
    Unit* b = MakeUnit("B");
    PlayAt(a, "Attacked", 0.1f);
    PlayAt(b, "Attacked", 0.1f);
    // Gives Run priority 5 in the shared table. Both units then accept it over an Attacked at 0.1,
    // where the standard rules would refuse it.
    MotionHash::SetMotionBase(MotionHash::Run, 5, 0.9f, 0.0f, 0, true);
    EXPECT_TRUE(a->IsChangeMotionEnable(MotionHash::Run, false));
    EXPECT_TRUE(b->IsChangeMotionEnable(MotionHash::Run, false));

    // Puts the shared table back. The change above would otherwise still hold for both units and
    // hide whether the next entry belongs to one of them alone.
    MotionHash::Initialize();
    a->AddCustomMotionBase(MotionHash::Run, 5, 0.9f, 0.0f, 0, true);
    // The last argument chooses the table: true includes the unit's own entries, false asks the
    // shared rules. With priority 5 only in a's own table, a says yes to the first and no to the
    // second, and b says no even with true.
    EXPECT_TRUE(a->IsChangeMotionEnable(MotionHash::Run, true));
    EXPECT_FALSE(a->IsChangeMotionEnable(MotionHash::Run, false));
    EXPECT_FALSE(b->IsChangeMotionEnable(MotionHash::Run, true));

    // The own table's times count for queries that ask for it and for the motion step.
    a->AddCustomMotionBase(MotionHash::Attacked, 2, 0.3f, 0.2f, 1, true);
    EXPECT_FLOAT_EQ(a->GetCurMotionExitTime(), 0.3f);
    EXPECT_FLOAT_EQ(b->GetCurMotionExitTime(), 0.96f);
    EXPECT_FALSE(a->IsChangeFaceEnable(true));
    PlayAt(a, "Attacked", 0.25f);
    EXPECT_TRUE(a->IsChangeFaceEnable(true));
    EXPECT_FALSE(a->IsChangeFaceEnable(false));

    // With its own exit time of 0.2, a leaves Floating within the four steps below. The other unit
    // starts from the same 0.05 under the shared rules and is still floating.
    a->AddCustomMotionBase(MotionHash::Floating, 4, 0.2f, 1.0f, 2, true);
    PlayAt(a, "Floating", 0.05f);
    PlayAt(b, "Floating", 0.05f);
    harness.Step(4);
    EXPECT_EQ(Current(a), "FloatDown");
    EXPECT_EQ(Current(b), "Floating");
}

TEST_F(UnitMotionTest, WithoutAnAnimatorOrWhileDisabledNothingPlays) {
    Unit* bare = MakeUnit("Bare", false);
    EXPECT_EQ(bare->GetCurMotionHash(), 0);
    EXPECT_FLOAT_EQ(bare->GetCurMotionProcess(), 0.0f);
    EXPECT_FLOAT_EQ(bare->GetCurMotionExitTime(), 0.0f);
    // Without an animator the length falls back to 1, unlike the hash, the progress and the exit
    // time, which fall back to 0.
    EXPECT_FLOAT_EQ(bare->GetCurMotionLength(), 1.0f);
    EXPECT_FALSE(bare->IsChangeMotionEnable(MotionHash::Run, false));
    EXPECT_FALSE(bare->IsChangeFaceEnable(false));
    EXPECT_FALSE(bare->ChangeMotion(MotionHash::Run, 1.0f, false));
    EXPECT_FALSE(bare->ChangeAttackedMotion(MotionHash::Attacked));
    bare->ChangeMotionForce(MotionHash::Run, 1.0f, false);
    // There is nothing to compare here: the forced request and the step just have to get through
    // without an animator.
    harness.Step();

    Unit* off = MakeUnit("Off");
    off->setEnabled(false);
    EXPECT_FALSE(off->ChangeMotion(MotionHash::Die, 1.0f, false));
    // Being disabled blocks even the forced route, and the refused requests leave no hash behind
    // that could play later.
    off->ChangeMotionForce(MotionHash::Die, 1.0f, false);
    EXPECT_EQ(Current(off), "Idle");
    EXPECT_EQ(off->nextMotionNameHash(), 0);

    // A destroyed animator counts as none.
    Unit* lost = MakeUnit("Lost");
    DestroyImmediate(lost->animator());
    // The unit must report null after the destruction and not hand out the old pointer, since its
    // motion methods depend on that answer.
    EXPECT_EQ(lost->animator(), nullptr);
    EXPECT_FALSE(lost->ChangeMotion(MotionHash::Run, 1.0f, false));
    harness.Step();
}
