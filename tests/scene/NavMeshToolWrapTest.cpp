/*
 * Runs Lua chunks against the NavMeshTool table and the agent binding. The fixture activates the
 * baked level, stands an object in room A and hands its agent to scripts as the global "agent".
 * Most checks are asserts inside the chunk; the C++ side then reads back what the script wrote and
 * compares the texts of refused calls.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshAgent.h"
#include "tests/scene/NavTestMesh.h"
#include "tests/support/BinderLuaState.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

class NavMeshToolWrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavMesh::SetActive(NavTest::BakedLevel());
        // A point on room A's floor, clear of the block that ends at z 6, so the agent has mesh
        // under it when the scripts ask for isOnNavMesh.
        walker->transform().setPosition({2, 0, 8});
        lua.Set("agent", walker->AddComponent<NavMeshAgent>());
    }
    void TearDown() override {
        // Every chunk run by a test, failed ones included, must leave the Lua stack balanced.
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        NavMesh::ResetActive();
    }

    // Members are built in this order and destroyed in reverse: the Lua state goes first, then the
    // object whose agent it refers to, and the engine last.
    KestroTest::EngineHarness harness;
    Ref<SceneObject> walker = SceneObject::Create("Walker");
    KestroTest::BinderLuaState lua;
};

TEST_F(NavMeshToolWrapTest, ScriptsQueryTheMeshAndReadTheBuffersByIndex) {
    // Three corners are the least possible: the straight line from (2, 8) to (29, 4) is at z 6.8
    // where x is 10, above the corridor's edge at z 6, so the path must bend. The mask 17 is
    // ground 1 plus water 16. The two CheckValidNavMeshPos calls bracket its reach: 300 units off
    // the mesh still finds the edge at z 0, 600 units off gives the zero vector.
    lua.Run(R"(
        assert(NavMeshTool.areaWalkableGround == 1 and NavMeshTool.areaNotWalkable == 2)
        assert(NavMeshTool.areaJump == 4 and NavMeshTool.areaFly == 8)
        assert(NavMeshTool.areaWalkableWater == 16 and NavMeshTool.areaWalkable == 17)
        local target = Vector3.New(29, 0, 4)
        local n = NavMeshTool.CalculatePathByPoint(Vector3.New(2, 0, 8), target, NavMeshTool.areaWalkable)
        assert(n >= 3, n)
        local last = NavMeshTool.GetCorner(n - 1)
        assert(math.abs(last.x - 29) < 0.15 and math.abs(last.z - 4) < 0.15)
        assert(NavMeshTool.CalculatePathByPoint(Vector3.New(2, 0, 8), Vector3.New(90, 0, 90), -1) == 0)
        assert(NavMeshTool.GetCorner(n - 1).x == last.x, "a failure keeps the corners")

        assert(NavMeshTool.CalculatePath(agent, target) == n)
        assert(NavMeshTool.CalculatePath(nil, target) == 0)

        local near = NavMeshTool.CheckValidNavMeshPos(Vector3.New(5, 0, -300), 17)
        assert(math.abs(near.z) < 0.15)
        local none = NavMeshTool.CheckValidNavMeshPos(Vector3.New(5, 0, -600), 17)
        assert(none.x == 0 and none.y == 0 and none.z == 0)
        assert(NavMeshTool.CheckNavMeshArea(Vector3.New(26, 3, 4), 5) == 16)
        local p = NavMeshTool.RandomPos()
        assert(p.x ~= 0 or p.z ~= 0)
        local q = NavMeshTool.RandomAreaPos(Vector3.New(8, 0, 8), 1)
        assert(q.x > 5 and q.x <= 10)
        local roams = NavMeshTool.CalculateRoamPath(Vector3.New(8, 0, 8), 1.5)
        assert(roams >= 2 and roams <= 4, roams)
        assert(NavMeshTool.GetRoam(roams - 1).x == 8)

        assert(NavMeshTool.Raycast == nil and NavMeshTool.CachePathCorners == nil, "host only")
    )");
    // An index outside the buffer raises an error that carries the index, and a missing target is
    // refused instead of defaulted.
    EXPECT_NE(lua.ErrorOf("NavMeshTool.GetCorner(64)").find("corner index 64"), std::string::npos);
    EXPECT_NE(lua.ErrorOf("NavMeshTool.GetRoam(-1)").find("roam index -1"), std::string::npos);
    EXPECT_NE(lua.ErrorOf("NavMeshTool.CalculatePathByPoint(Vector3.New(0, 0, 0))").find("argument"),
              std::string::npos);
    // Only the fact of an error matters here, not its text: the area constants cannot be assigned.
    EXPECT_NE(lua.ErrorOf("NavMeshTool.areaWalkable = 3"), "<no error>");
}

TEST_F(NavMeshToolWrapTest, TheAgentIsInTheEnginesNavigationModule) {
    // No frame is stepped in this chunk, so the path must exist as soon as SetDestination returns.
    // The Warp target lies 40 units outside the level and has to be refused.
    lua.Run(R"(
        local AI = KestroEngine.AI
        assert(AI.ObstacleAvoidanceType.NoObstacleAvoidance == 0)
        assert(AI.ObstacleAvoidanceType.HighQualityObstacleAvoidance == 4)
        assert(agent.isOnNavMesh and agent.areaMask == -1)
        agent.speed = 5
        agent.obstacleAvoidanceType = AI.ObstacleAvoidanceType.LowQualityObstacleAvoidance
        agent.avoidancePriority = 60
        assert(agent:SetDestination(Vector3.New(8, 0, 8)) and agent.hasPath)
        assert(math.abs(agent.destination.x - 8) < 0.15)
        agent:ResetPath()
        assert(not agent.hasPath)
        assert(not agent:Warp(Vector3.New(0, 0, -40)))
    )");
    auto* agent = walker->GetComponent<NavMeshAgent>();
    EXPECT_EQ(agent->speed(), 5.0f);
    EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    EXPECT_EQ(agent->avoidancePriority(), 60);
    // The value 9 is beyond the highest enumerator, 4, so the setter must raise an error instead
    // of storing it.
    EXPECT_NE(lua.ErrorOf("agent.obstacleAvoidanceType = 9").find("obstacle avoidance type"),
              std::string::npos);
}

}  // namespace
