/*
 * Follows a move from the order to its end on the baked level. MoveTo fixes a target on the mesh,
 * the unit waits until its move motion has begun, the agent then carries it, and arrival or
 * StopMove ends the move and asks for the idle motion. Further tests disturb that path by setting
 * the position, removing the mesh or switching navigation off on the way, after which the unit
 * walks on by itself. Waiting loops have a frame limit, so a stuck unit fails the test.
 */
#include <gtest/gtest.h>

#include "tests/scene/UnitNavFixture.h"

using namespace KestroEngine;
using namespace NavTest;
using UnitTestSupport::OnFloorAt;
using UnitTestSupport::UnitNavFixture;

namespace {

class UnitNavMoveTest : public UnitNavFixture {};

// The block covers 2 to 6 in x and z. The margin of 0.05 keeps a path that runs along its edge
// from counting as a crossing.
bool InsideBlock(const Vector3& p) {
    return p.x > 2.05f && p.x < 5.95f && p.z > 2.05f && p.z < 5.95f;
}

TEST_F(UnitNavMoveTest, WalksAroundTheBlockWithTheMoveMotionAndStopsAtTheTarget) {
    Unit* unit = Walker({1, 0, 1});
    // Read after Walker, because switching navigation on can shift the unit onto the mesh. The
    // exact comparison while it waits needs the shifted position.
    const Vector3 start = unit->position();
    const Vector3 target{7, 0, 7};
    unit->MoveTo(target);
    ASSERT_TRUE(unit->isNavMoving());
    // The stored target is a point on the mesh, slightly above the level's geometry, so it is
    // compared by distance and not for equality.
    EXPECT_LT(Vector3::Distance(unit->curNavPos(), target), 0.1f);

    // Until the animator has begun the move motion the unit waits in place, though it asks for it.
    int waitingFrames = 0;
    while (unit->GetCurMotionHash() != MotionHash::Run && waitingFrames < 100) {
        harness.Step();
        ++waitingFrames;
        if (unit->GetCurMotionHash() != MotionHash::Run) {
            EXPECT_EQ(unit->position(), start);
            EXPECT_EQ(unit->nextMotionNameHash(), MotionHash::Run);
        }
    }
    ASSERT_EQ(unit->GetCurMotionHash(), MotionHash::Run);
    EXPECT_EQ(unit->animator()->cullingMode(), Animator::CullingMode::CullUpdateTransforms);

    bool crossedBlock = false;
    int frames = 0;
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            // The condition doubles as a probe that looks at the unit while it walks, and |= keeps
            // a single crossing on record even if later frames are outside the block.
            ++frames;
            crossedBlock |= InsideBlock(unit->position());
            // The motion is checked just while the unit moves, since the frame that ends the walk
            // already asks for idle.
            if (unit->isNavMoving()) {
                EXPECT_EQ(unit->GetCurMotionHash(), MotionHash::Run);
            }
            return !unit->isNavMoving();
        },
        500));
    EXPECT_FALSE(crossedBlock) << "the path goes round the not-walkable block";
    // The detour is longer than the straight 8.5 m: at 3.3 m/s over 2.5 s.
    EXPECT_GT(frames, 25);
    EXPECT_TRUE(OnFloorAt(unit->position(), target));
    EXPECT_TRUE(unit->navMeshAgent()->isStopped());
    // The end of a move clears its target to zero, so a stale destination can't be read
    // afterwards.
    EXPECT_EQ(unit->curNavPos(), Vector3::zero());
    harness.Step(2);
    EXPECT_EQ(unit->GetCurMotionHash(), MotionHash::Idle) << "arrival asks for the idle motion";
}

TEST_F(UnitNavMoveTest, NearbyTargetsAndZeroSpeedStartNoMove) {
    struct Case {
        const char* label;
        Vector3 offset;
        float speed;
        bool moves;
    };
    // The first row counts as already there although it lies 0.9 lower, so a difference in height
    // alone starts no walk, while 0.2 along x is enough. With speed 0 no distance starts one, as
    // the unit could never arrive.
    const Case cases[] = {
        {"0.05 across and 0.9 lower", {0.05f, -0.9f, 0.05f}, 3.3f, false},
        {"0.2 in x", {0.2f, 0, 0}, 3.3f, true},
        {"far, but no speed", {3, 0, 0}, 0.0f, false},
        {"far", {3, 0, 0}, 3.3f, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        Unit* unit = Walker({1, 0, 8}, "Walker" + std::to_string(n++));
        unit->setCurMoveSpeed(c.speed);
        unit->MoveTo(unit->position() + c.offset);
        EXPECT_EQ(unit->isNavMoving(), c.moves) << c.label;
    }
}

TEST_F(UnitNavMoveTest, StopMoveHaltsAWalkAndAMoveWithoutNavigationStartsNone) {
    Unit* unit = Walker({1, 0, 8});
    unit->MoveTo(kRoomB);
    // Waiting for x 3 makes sure the stop hits a walk in progress and not the wait for the move
    // motion.
    harness.StepUntil([&] { return unit->position().x > 3.0f; }, 200);
    unit->StopMove();
    EXPECT_FALSE(unit->isNavMoving());
    const Vector3 stoppedAt = unit->position();
    // Ten frames give the agent time to drift if it were still running, and the animator time to
    // reach Idle.
    harness.Step(10);
    EXPECT_EQ(unit->position(), stoppedAt);
    EXPECT_EQ(unit->GetCurMotionHash(), MotionHash::Idle);

    unit->setNavEnable(false);
    unit->MoveTo(kRoomA);
    EXPECT_FALSE(unit->isNavMoving());
}

TEST_F(UnitNavMoveTest, UnreachableTargetWalksToTheNearestReachablePoint) {
    Unit* unit = Walker({25, 0, 9});
    unit->MoveTo(kIsland);
    ASSERT_TRUE(unit->isNavMoving()) << "a partial path is still a path";
    // The reachable level ends at x 30, and the 0.01 allows for rounding.
    EXPECT_LT(unit->curNavPos().x, 30.01f) << "its end lies on the reachable level";
    ASSERT_TRUE(WalkToTheEnd(unit));
    EXPECT_GT(unit->position().x, 29.0f);
    EXPECT_LT(unit->position().x, 30.01f);
}

TEST_F(UnitNavMoveTest, SettingThePositionOfAMovingUnitStopsTheAgentButNotTheMove) {
    Unit* unit = Walker({1, 0, 8});
    unit->MoveTo(kRoomB);
    harness.Step(5);
    unit->setPosition({8, 0, 1});
    // The setter puts the unit on the mesh, so the later comparisons use the position it really
    // got.
    const Vector3 placed = unit->position();
    EXPECT_TRUE(OnFloorAt(placed, {8, 0, 1}, 0.01f));
    EXPECT_TRUE(unit->isNavMoving());
    EXPECT_TRUE(unit->navMeshAgent()->isStopped());
    harness.Step(10);
    EXPECT_EQ(unit->position(), placed) << "nothing resumes the agent during this move";
    EXPECT_TRUE(unit->isNavMoving());

    // A move issued while one is in progress does not resume the agent either; one after it ended does.
    unit->MoveTo(kRoomA);
    harness.Step(5);
    EXPECT_EQ(unit->position(), placed);
    // Ending the stopped move is what lets the next MoveTo resume the agent. Without this call the
    // unit would stay where it was placed, as the frames above show.
    unit->StopMove();
    unit->MoveTo(kRoomA);
    EXPECT_TRUE(WalkToTheEnd(unit));
    EXPECT_TRUE(OnFloorAt(unit->position(), kRoomA));
}

TEST_F(UnitNavMoveTest, WithoutAnAnimatorTheUnitSetsOffAtOnce) {
    Unit* unit = Walker({1, 0, 8}, "Crate", false);
    unit->MoveTo({9, 0, 8});
    // With no move motion to wait for, two frames are enough to leave x 1.
    harness.Step(2);
    EXPECT_GT(unit->position().x, 1.0f);
    EXPECT_TRUE(WalkToTheEnd(unit));
    EXPECT_TRUE(OnFloorAt(unit->position(), {9, 0, 8}));
}

TEST_F(UnitNavMoveTest, AMoveGoesOnWhenTheAgentRefusesThePathOrIsSwitchedOff) {
    Unit* unit = Walker({1, 0, 8});
    unit->MoveTo({9, 0, 8});
    harness.Step(5);
    // The mesh goes away mid-move: the agent takes neither the path nor the destination.
    NavMesh::SetActive(nullptr);
    harness.Step(3);
    // The failure is reported once per frame, three warnings for three steps, and the move is kept
    // alive throughout.
    EXPECT_EQ(Warnings("nav move error"), 3);
    EXPECT_TRUE(unit->isNavMoving());

    // With the agent off the unit walks itself straight on to the end.
    NavMesh::SetActive(BakedLevel());
    // The mesh is back at this point, but with the agent off the unit must cover the rest itself.
    unit->setNavEnable(false);
    const float x = unit->position().x;
    harness.Step();
    EXPECT_NEAR(unit->position().x - x, 0.33f, 0.01f) << "3.3 m/s for 0.1 s";
    EXPECT_TRUE(WalkToTheEnd(unit));
    EXPECT_LT(std::abs(unit->position().x - 9.0f), 0.1f);
}

TEST_F(UnitNavMoveTest, SwitchedOffMidMoveTheAgentStillSpeedsUpWithTheBlendIntoTheMoveMotion) {
    Unit* unit = MakeUnit("Blender", true, 0.5f);
    unit->cachedTransform()->setPosition({1, 0, 8});
    unit->setNavEnable(true);
    unit->MoveTo({9, 0, 8});
    ASSERT_TRUE(unit->isNavMoving());
    unit->setNavEnable(false);
    ASSERT_TRUE(harness.StepUntil([&] { return unit->animator()->IsInTransition(0); }, 20));
    // One more frame lets the unit set the acceleration from a blend that has already advanced.
    // The check after it makes sure the blend has not finished, as the acceleration could then be
    // the full one.
    harness.Step();
    ASSERT_TRUE(unit->animator()->IsInTransition(0));
    // Part-way through the blend: a share of the full acceleration.
    EXPECT_GT(unit->navMeshAgent()->acceleration(), 0.0f);
    EXPECT_LT(unit->navMeshAgent()->acceleration(), Unit::MaxAcceleration);
}

TEST_F(UnitNavMoveTest, SwitchedOffMidMoveTheUnitArrivesAndStopsWhateverTheDistanceLeft) {
    // Distances left that are no whole number of 0.33 m steps once navigation goes off.
    for (const float targetX : {8.3f, 8.45f, 8.6f, 8.75f, 9.0f}) {
        SCOPED_TRACE(targetX);
        Unit* unit = Walker({1, 0, 8}, "Walker");
        unit->MoveTo({targetX, 0, 8});
        // Eight frames cover at most 2.64 m and the nearest target is 7.3 m away, so the walk is
        // still unfinished when navigation goes off.
        harness.Step(8);
        unit->setNavEnable(false);
        EXPECT_TRUE(WalkToTheEnd(unit, 100));
        EXPECT_LT(std::abs(unit->position().x - targetX), 0.1f);
        // A unit that reached the target but kept moving would leave the range within these
        // frames.
        harness.Step(3);
        EXPECT_LT(std::abs(unit->position().x - targetX), 0.1f) << "and stays there";
        // The next round starts another walker at the same point, so this one is removed first.
        DestroyImmediate(unit->sceneObject());
    }
}

}  // namespace
