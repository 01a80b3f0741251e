/*
 * Lets a Lua script switch a unit's navigation on, ask about reachability and start walks whose
 * end is reported through Lua callbacks. The chunks give the orders and the harness steps the
 * frames between them, until a counter kept in the script shows the arrival. As in the other Lua
 * tests, the stack must be empty at the end.
 */
#include <gtest/gtest.h>

#include "bridge/Bridge.h"
#include "tests/scene/UnitNavFixture.h"
#include "tests/support/BinderLuaState.h"

using namespace KestroEngine;
using UnitTestSupport::UnitNavFixture;

namespace {

class UnitNavLuaTest : public UnitNavFixture {
protected:
    void TearDown() override {
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        UnitNavFixture::TearDown();
    }
    KestroTest::BinderLuaState lua;
};

TEST_F(UnitNavLuaTest, ScriptsWalkAUnitToAPathActionAndAskForReachability) {
    Unit* hero = MakeUnit("Hero");
    hero->cachedTransform()->setPosition({1, 0, 8});
    lua.Set("hero", hero);
    lua.Run(R"(
        hero.navEnable = true
        assert(hero.navEnable and hero.navMeshAgent ~= nil)
        assert(hero:IsReachable(Vector3.New(29, 0, 4), 0.1))
        assert(not hero:IsReachable(Vector3.New(42, 0, 2), 1))
        assert(not hero:IsValidPos(Vector3.New(4, 0, 4)))
        hero:MoveTo(Vector3.New(8, 0, 8))
        assert(hero.isNavMoving and math.abs(hero.curNavPos.x - 8) < 0.1)
        arrived, broken = 0, 0
        hero:FindPathWithAction(Vector3.New(9, 0, 1), function() arrived = arrived + 1 end,
                                function() broken = broken + 1 end, 0.5)
        assert(hero.isPathFinding)
    )");
    // Eval returns text, hence the comparison with "1". The limit of 500 frames turns a walk that
    // never arrives into a failure.
    ASSERT_TRUE(harness.StepUntil([&] { return lua.Eval("arrived") == "1"; }, 500));
    // The earlier MoveTo was still under way when the path action began, and replacing it must not
    // count as a broken path.
    EXPECT_EQ(lua.Eval("broken"), "0");
    EXPECT_EQ(lua.Eval("hero.isNavMoving or hero.isPathFinding"), "false");
    // The target has z 1 and the script passed 0.5 as the distance, so an arrived unit stands
    // below 1.5.
    EXPECT_EQ(lua.Eval("hero.position.z < 1.5"), "true");
    // Start and stop happen in one chunk with no frame between them, so StopMove has to work
    // before the unit has set off.
    lua.Run(R"(
        hero:MoveTo(Vector3.New(8, 0, 8))
        hero:StopMove()
        assert(not hero.isNavMoving)
    )");
    EXPECT_NE(lua.ErrorOf("hero:MoveTo('north')"), "<no error>");
}

}  // namespace
