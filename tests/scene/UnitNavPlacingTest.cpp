/*
 * Covers where a unit may stand and how its navigation agent comes about. The first call to
 * navMeshAgent() looks for a mesh point near the unit, moves the unit there and makes a disabled
 * agent from its collider, height offset and speeds; setNavEnable then switches it on. While
 * navigation is on, the position setter, IsReachable and IsValidPos follow the mesh, and while it
 * is off they accept what they are given. Avoidance depends on Unit::navCollisionType, which is
 * shared by all units.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "scene/NavMeshTool.h"
#include "tests/scene/UnitNavFixture.h"

using namespace KestroEngine;
using namespace NavTest;
using UnitTestSupport::OnFloorAt;
using UnitTestSupport::UnitNavFixture;

namespace {

class UnitNavPlacingTest : public UnitNavFixture {};

TEST_F(UnitNavPlacingTest, TheAgentIsMadeOnceOnTheMeshFromTheUnitsSettings) {
    Unit* unit = MakeUnit("Hero");
    auto* box = unit->sceneObject()->AddComponent<BoxCollider>();
    box->setSize({1.0f, 2.0f, 1.0f});
    // These settings have to be in place before navMeshAgent() is first called, because that call
    // makes the agent from them.
    unit->fixHeight = 0.5f;
    unit->oriMoveSpeed = 4.0f;
    unit->setCurFaceSpeed(720.0f);
    // Inside the block: the nearest walkable point is its edge.
    unit->cachedTransform()->setPosition({4.0f, 0.0f, 3.0f});

    NavMeshAgent* agent = unit->navMeshAgent();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(unit->navMeshAgent(), agent) << "made only once";
    EXPECT_EQ(unit->sceneObject()->GetComponents<NavMeshAgent>().size(), 1u);
    // The unit stood at z 3 and the block's edge is at z 2, so making the agent moved it by 1 m.
    EXPECT_LT(Mathf::Abs(unit->position().z - 2.0f), 0.05f) << "moved onto the mesh";
    // Making the agent doesn't switch navigation on; it stays disabled until setNavEnable(true).
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(unit->navEnable());
    EXPECT_FLOAT_EQ(agent->speed(), 4.0f);
    EXPECT_FLOAT_EQ(agent->angularSpeed(), 720.0f);
    EXPECT_FLOAT_EQ(agent->acceleration(), Unit::MaxAcceleration);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.1f);
    // The box is 2 high and fixHeight adds 0.5, which gives 2.5.
    EXPECT_FLOAT_EQ(agent->height(), 2.5f);
    EXPECT_FLOAT_EQ(agent->radius(), 0.2f);
    EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::NoObstacleAvoidance);
    EXPECT_FALSE(agent->autoTraverseOffMeshLink());
    EXPECT_EQ(agent->areaMask(), NavMeshTool::areaWalkable);

    unit->setNavEnable(true);
    EXPECT_TRUE(unit->navEnable());
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(UnitNavPlacingTest, AUnitWithoutColliderGetsHeightFixHeightAndNoRadius) {
    Unit* unit = MakeUnit("Ghost");
    unit->fixHeight = 1.25f;
    unit->cachedTransform()->setPosition(kRoomA);
    ASSERT_NE(unit->navMeshAgent(), nullptr);
    // Without a collider nothing is added to fixHeight, so the height is exactly 1.25.
    EXPECT_FLOAT_EQ(unit->navMeshAgent()->height(), 1.25f);
    EXPECT_FLOAT_EQ(unit->navMeshAgent()->radius(), 0.0f);
}

TEST_F(UnitNavPlacingTest, FarFromAnyMeshNoAgentIsMadeAndNavigationStaysOff) {
    Unit* unit = MakeUnit("Lost");
    unit->cachedTransform()->setPosition({5000, 0, 5000});
    EXPECT_EQ(unit->navMeshAgent(), nullptr);
    // Switching on fails quietly here: the flag stays off, the unit is not moved and no component
    // is left on it.
    unit->setNavEnable(true);
    EXPECT_FALSE(unit->navEnable());
    EXPECT_EQ(unit->position(), Vector3(5000, 0, 5000));
    EXPECT_EQ(unit->sceneObject()->GetComponent<NavMeshAgent>(), nullptr);
    // The search runs again on the next call.
    unit->cachedTransform()->setPosition({1, 0, 1});
    // A failed search is not remembered, so a unit that is brought near the mesh later can still
    // get its agent.
    EXPECT_NE(unit->navMeshAgent(), nullptr);
}

TEST_F(UnitNavPlacingTest, ThePositionSetterFallsBackToTheNearestValidPointOrWarns) {
    Unit* unit = Walker(kRoomA);
    unit->setPosition(kRoomB);
    EXPECT_TRUE(OnFloorAt(unit->position(), kRoomB, 0.01f));

    // Two inside the block: too far for the warp, the search finds the block's edge.
    unit->setPosition({4.0f, 0.0f, 4.2f});
    // From z 4.2 the edge at 6 is 1.8 away, while the one at 2 is 2.2 away and the sides are 2
    // away, so the unit lands at z 6.
    EXPECT_TRUE(OnFloorAt(unit->position(), {4.0f, 0.0f, 6.0f}, 0.05f));
    // Falling back to a nearby point is no failure, so it must not log the warning.
    EXPECT_EQ(Warnings("Invalid nav position: (4.00, 0.00, 4.20)"), 0);

    const Vector3 before = unit->position();
    unit->setPosition({3000.0f, 0.0f, -3000.0f});
    // When the search finds nothing either, the unit keeps its old position and the warning is
    // logged once.
    EXPECT_EQ(unit->position(), before);
    EXPECT_EQ(Warnings("Invalid nav position: (3000.00, 0.00, -3000.00)"), 1);

    // Without navigation the position is taken as it is.
    unit->setNavEnable(false);
    unit->setPosition({3000.0f, 0.0f, -3000.0f});
    EXPECT_EQ(unit->position(), Vector3(3000.0f, 0.0f, -3000.0f));
}

TEST_F(UnitNavPlacingTest, ReachabilityAndValidPositionsFollowTheMesh) {
    Unit* unit = Walker(kRoomA);
    // Here mistake is the distance by which a reachable end may miss the position. The point 0.5
    // inside the block fails with 0.2 and passes with 1.0. IsValidPos takes no such distance and
    // needs no path, which is why the island is valid though not reachable, and why the block's
    // centre fails both even with 5.0.
    struct Case {
        const char* label;
        Vector3 pos;
        float mistake;
        bool reachable;
        bool valid;
    };
    const Case cases[] = {
        {"room B over the corridor", kRoomB, 0.1f, true, true},
        {"the island", kIsland, 1.0f, false, true},
        {"water", kWater, 0.1f, true, true},
        {"the block's centre", kBlockCentre, 5.0f, false, false},
        {"0.5 inside the block", {4.0f, 0.0f, 2.5f}, 0.2f, false, true},
        {"0.5 inside the block, generous", {4.0f, 0.0f, 2.5f}, 1.0f, true, true},
        {"just above room A", {8.0f, 0.8f, 8.0f}, 1.0f, true, true},
        {"far above room A", {8.0f, 3.0f, 8.0f}, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit->IsReachable(c.pos, c.mistake), c.reachable) << c.label;
        EXPECT_EQ(unit->IsValidPos(c.pos), c.valid) << c.label;
    }
    unit->setNavEnable(false);
    // With navigation off both queries agree to everything, even to the island with no tolerance
    // at all.
    EXPECT_TRUE(unit->IsReachable(kIsland, 0.0f));
    EXPECT_TRUE(unit->IsValidPos(kBlockCentre));
}

TEST_F(UnitNavPlacingTest, AvoidanceFollowsTheSharedCollisionType) {
    Unit* walker = Walker({1, 0, 8}, "Walker");
    Unit* stander = Walker({1, 0, 1}, "Stander");
    harness.Step();
    for (Unit* u : {walker, stander}) {
        EXPECT_EQ(u->navMeshAgent()->obstacleAvoidanceType(), ObstacleAvoidanceType::NoObstacleAvoidance);
        EXPECT_EQ(u->navMeshAgent()->avoidancePriority(), 50);
    }
    // The change is made on the class and not on a unit, so both existing agents have to pick it
    // up in the next step.
    Unit::navCollisionType = 1;
    walker->MoveTo(kRoomB);
    harness.Step();
    EXPECT_EQ(walker->navMeshAgent()->obstacleAvoidanceType(),
              ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    // Under type 1 the result depends on whether the unit moves: the walker gets low-quality
    // avoidance and priority 60, the standing unit none and 0. Both had 50 before, so the two
    // values were written by the step.
    EXPECT_EQ(walker->navMeshAgent()->avoidancePriority(), 60);
    EXPECT_EQ(stander->navMeshAgent()->obstacleAvoidanceType(), ObstacleAvoidanceType::NoObstacleAvoidance);
    EXPECT_EQ(stander->navMeshAgent()->avoidancePriority(), 0);
}

}  // namespace
