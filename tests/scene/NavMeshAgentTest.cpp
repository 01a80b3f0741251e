/*
 * Follows agents on a baked level: finding a path, walking it while the harness steps, being
 * warped, and passing another agent. The active mesh is one shared slot that agents and
 * NavMeshTool both read, so each fixture fills it before adding agents and clears it in TearDown.
 * The first fixture fills it through a surface component and the second sets it directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshAgent.h"
#include "engine/scene/NavMeshSurface.h"
#include "scene/NavMeshTool.h"
#include "tests/scene/NavTestMesh.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
using namespace NavTest;

namespace {

// The level brought in by a surface component, as a scene does, and one agent standing in room A.
class NavMeshAgentTest : public ::testing::Test {
protected:
    // Order matters: the mesh is made active and the object is put in room A before the agent
    // component is added, so the agent finds floor under it from the start.
    void SetUp() override {
        surfaceObject->AddComponent<NavMeshSurface>()->setNavMesh(BakedLevel());
        agentObject->transform().setPosition({2, 0, 8});
        agent = agentObject->AddComponent<NavMeshAgent>();
    }
    void TearDown() override { NavMesh::ResetActive(); }

    // Declared first, so it is constructed before the scene objects below and destroyed after
    // them.
    KestroTest::EngineHarness harness;
    Ref<SceneObject> surfaceObject = SceneObject::Create("Level");
    Ref<SceneObject> agentObject = SceneObject::Create("Walker");
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, SurfaceMakesItsMeshActiveWhileEnabled) {
    auto* surface = surfaceObject->GetComponent<NavMeshSurface>();
    EXPECT_EQ(NavMesh::active(), surface->navMesh());
    // Deactivating the object counts as disabling its surface. The mesh is withdrawn, the agent is
    // no longer on one, and path queries report 0 corners.
    surfaceObject->SetActive(false);
    EXPECT_FALSE(NavMesh::active());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(NavMeshTool::CalculatePath(agent, kRoomB), 0);
    surfaceObject->SetActive(true);
    EXPECT_EQ(NavMesh::active(), surface->navMesh());
}

TEST_F(NavMeshAgentTest, AgentWalksItsPathToTheDestination) {
    ASSERT_TRUE(agent->isOnNavMesh());
    // At acceleration 100 the agent reaches speed 6 after about 0.06 seconds, so nearly the whole
    // walk is at full speed.
    agent->setSpeed(6);
    agent->setAcceleration(100);
    ASSERT_TRUE(agent->SetDestination(kRoomB));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 27.0f);
    // Losing the path is the sign of arrival. The limit of 2000 steps turns an agent that gets
    // stuck into a failed assertion instead of an endless loop.
    ASSERT_TRUE(harness.StepUntil([&] { return !agent->hasPath(); }, 2000));
    EXPECT_TRUE(ApproxEqual(agentObject->transform().position(), kRoomB, 0.15f));
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // Last heading: east along room B's floor.
    EXPECT_GT(agentObject->transform().forward().x, 0.5f);
}

TEST_F(NavMeshAgentTest, NavigationToolsAskTheAgentForItsPath) {
    const int count = NavMeshTool::CalculatePath(agent, kRoomB);
    // Start and goal would give two corners on a straight line; the way through the corridor needs
    // at least one bend between them.
    ASSERT_GE(count, 3);
    EXPECT_TRUE(ApproxEqual(NavMeshTool::GetCorner(0), {2, 0, 8}, 0.15f));
    EXPECT_TRUE(ApproxEqual(NavMeshTool::GetCorner(count - 1), kRoomB, 0.15f));
    // The agent stands on ground, so a mask of water alone leaves it no path.
    agent->setAreaMask(NavMeshTool::areaWalkableWater);
    EXPECT_EQ(NavMeshTool::CalculatePath(agent, kRoomB), 0) << "the agent's own mask counts";
    // The full mask comes back first, so that the next 0 is due to the disabled agent and not to
    // the mask.
    agent->setAreaMask(-1);
    agent->setEnabled(false);
    EXPECT_EQ(NavMeshTool::CalculatePath(agent, kRoomB), 0);
    EXPECT_EQ(NavMeshTool::CalculatePath(nullptr, kRoomB), 0);
}

TEST_F(NavMeshAgentTest, WarpPlacesOnTheMeshOrRefuses) {
    // The target is half a unit above the floor; the warp keeps x and z and drops y to 0.
    EXPECT_TRUE(agent->Warp({5, 0.5f, 8.5f}));
    EXPECT_TRUE(ApproxEqual(agentObject->transform().position(), {5, 0, 8.5f}, 0.1f));
    EXPECT_FALSE(agent->Warp({5, 0, -30}));
    EXPECT_TRUE(ApproxEqual(agentObject->transform().position(), {5, 0, 8.5f}, 0.1f)) << "not moved";
    // The base offset lifts the transform above the mesh point: the object ends at y 1 while
    // nextPosition stays on the floor at y 0.
    agent->setBaseOffset(1);
    EXPECT_TRUE(agent->Warp(kRoomA));
    EXPECT_NEAR(agentObject->transform().position().y, 1.0f, 0.1f);
    EXPECT_TRUE(ApproxEqual(agent->nextPosition(), kRoomA, 0.1f));
}

}  // namespace

namespace {

// Two agents walking at each other across room A's open northern strip.
class NavMeshCrowdTest : public ::testing::Test {
protected:
    void SetUp() override { NavMesh::SetActive(BakedLevel()); }
    void TearDown() override { NavMesh::ResetActive(); }

    // Needs the active mesh from SetUp. The Ref goes into objects so that the test can destroy the
    // pair after a case; the returned pointer is good until then. The radius of 0.5 is what the
    // distance check relies on.
    NavMeshAgent* Agent(const char* name, const Vector3& at, ObstacleAvoidanceType avoidance) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().setPosition(at);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->setRadius(0.5f);
        agent->setSpeed(2.0f);
        agent->setAcceleration(20.0f);
        agent->setObstacleAvoidanceType(avoidance);
        objects.push_back(object);
        return agent;
    }

    KestroTest::EngineHarness harness{0.05};
    std::vector<Ref<SceneObject>> objects;
};

TEST_F(NavMeshCrowdTest, AgentsThatAvoidPassRoundEachOtherKeepingTheirRadiiApart) {
    const struct {
        ObstacleAvoidanceType avoidance;
        bool keepApart;
    } cases[] = {
        {ObstacleAvoidanceType::LowQualityObstacleAvoidance, true},
        {ObstacleAvoidanceType::HighQualityObstacleAvoidance, true},
        {ObstacleAvoidanceType::NoObstacleAvoidance, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.avoidance));
        NavMeshAgent* east = Agent("East", {1, 0, 8}, c.avoidance);
        // The two lanes are 0.1 apart in z, so agents that hold their line pass at roughly that
        // distance, well under 0.3. Avoiding agents must leave their lanes.
        NavMeshAgent* west = Agent("West", {9, 0, 8.1f}, c.avoidance);
        ASSERT_TRUE(east->SetDestination({9, 0, 8}));
        ASSERT_TRUE(west->SetDestination({1, 0, 8.1f}));
        float closest = 100.0f;
        const bool arrived = harness.StepUntil(
            [&] {
                const Vector3 a = east->nextPosition(), b = west->nextPosition();
                // Height is dropped, so this is the distance across the floor. The smallest value
                // over the run is kept, since the gap is wide again by the time both arrive.
                closest = std::min(closest, Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}));
                return !east->hasPath() && !west->hasPath();
            },
            400);
        EXPECT_TRUE(arrived);
        EXPECT_TRUE(ApproxEqual(east->nextPosition(), {9, 0, 8}, 0.15f));
        EXPECT_TRUE(ApproxEqual(west->nextPosition(), {1, 0, 8.1f}, 0.15f));
        // Two radii make 1.0; the bound of 0.9 leaves 0.1 of tolerance.
        if (c.keepApart)
            EXPECT_GE(closest, 0.9f) << "two radii of 0.5";
        else
            EXPECT_LT(closest, 0.3f) << "without avoidance they walk through each other";
        // The pair goes before the next case starts, otherwise the old agents would stand at the
        // new ones' destinations.
        for (auto& o : objects) DestroyImmediate(o.get());
        objects.clear();
    }
}

}  // namespace
