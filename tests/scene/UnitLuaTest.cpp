/*
 * Drives units from Lua chunks and then checks the same objects from C++, so property writes,
 * method calls, nil for unset optionals, refused arguments and delegates made from Lua functions
 * are seen from both sides. Units go in as globals, the chunk's own asserts check the script's
 * view, and the harness steps where a request needs frames to take effect. The fixture expects an
 * empty Lua stack at the end of a test, so values pushed by hand must be taken off again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/Bridge.h"
#include "scene/Unit.h"
#include "script/DelegateFactory.h"
#include "tests/scene/UnitFixture.h"
#include "tests/support/BinderLuaState.h"

using namespace KestroEngine;
using UnitTestSupport::UnitFixture;

namespace {

class UnitLuaTest : public UnitFixture {
protected:
    void TearDown() override {
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        UnitFixture::TearDown();
    }
    KestroTest::BinderLuaState lua;
};

}  // namespace

TEST_F(UnitLuaTest, ScriptsPlaceTurnFollowAndAskForMotions) {
    Unit* hero = MakeUnit("Hero");
    Unit* pet = MakeUnit("Pet");
    lua.Set("hero", hero);
    lua.Set("pet", pet);
    lua_pushinteger(lua.L(), MotionHash::Die);
    // Takes the integer off the stack again, which keeps the depth at zero for the check in
    // TearDown.
    lua_setglobal(lua.L(), "DIE");
    lua.Run(R"(
        hero.position = Vector3.New(3, 0, 4)
        hero.scale = 2
        hero.angle = 90
        hero:SetSpeed(4, 9, 180)
        assert(hero.oriMoveSpeed == 4 and hero.curMoveSpeed == 4 and hero.curFaceSpeed == 180)
        hero:FaceToAngle(-90)
        assert(hero.isFacing and hero.curFaceAngle == 270)
        pet.followTarget = hero
        pet.followDis = 2
        assert(pet.customTag == nil and pet.footSE == nil and pet.footEffect == nil)
        pet.customTag = "pet"
        pet.footSE = "step"
        pet.footSE = nil
        hero:HitBack(Vector3.New(1, 0, 0), 0.7)
        assert(hero:ChangeMotion(DIE, -1, false))
        assert(hero:GetCurMotionHash() ~= DIE, "pending until the animator gets there")
        assert(Unit.emptyUnit == Unit.emptyUnit)
        assert(Unit.navCollisionType == 2)
        assert(hero.layer == 8 and hero.height == 0 and hero.boundSize.x == 0)
    )");
    EXPECT_EQ(hero->transform()->localScale(), Vector3(2, 2, 2));
    // FaceToAngle(-90) set a goal, wrapped to 270, but no frame has run since, so the unit still
    // has the angle 90 that the script assigned.
    EXPECT_NEAR(hero->angle(), 90.0f, 1e-3);
    EXPECT_EQ(pet->followTarget.get(), hero);
    EXPECT_EQ(pet->customTag, "pet");
    EXPECT_FALSE(pet->footSE.has_value());
    // One step points the animator at Die and the next lets its transition arrive, so after a
    // single step the hash would still be the old one.
    harness.Step(2);
    EXPECT_EQ(hero->GetCurMotionHash(), MotionHash::Die);
    // The script placed the hero at x 3 and HitBack pushes it 0.7 along x, which ends at 3.7.
    EXPECT_NEAR(hero->position().x, 3.7f, 1e-4);
    EXPECT_EQ(lua.Eval("pet.followTarget == hero"), "true");
    EXPECT_EQ(lua.Eval("hero:GetCurMotionHash() == DIE"), "true");

    // Read-only members refuse writes; methods check their arguments.
    EXPECT_NE(lua.ErrorOf("hero.isActive = false"), "<no error>");
    EXPECT_NE(lua.ErrorOf("hero:FaceToAngle('north')"), "<no error>");
    EXPECT_NE(lua.ErrorOf("hero:ChangeMotion(DIE)"), "<no error>");
    DestroyImmediate(Unit::emptyUnit()->sceneObject());
}

TEST_F(UnitLuaTest, UnitEventsCallTheScriptAndReturnItsNumber) {
    Unit* hero = MakeUnit("Hero");
    lua.Set("hero", hero);
    // Its place in the fixed order: after the list and toggle-tree callbacks, before the engine log's
    // and the network's.
    const auto types = DelegateFactory::RegisteredTypes();
    const auto at = std::find(types.begin(), types.end(), "Unit.UnitEvent");
    ASSERT_NE(at, types.end());
    // The two entries after this one are read below, so the list has to reach that far first.
    ASSERT_LT(at + 2, types.end());
    EXPECT_EQ(at[1], "KestroEngine.Application.LogCallback");
    EXPECT_EQ(at[2], "GameNet.TcpClient.PostReceiveBytes");
    EXPECT_LT(std::find(types.begin(), types.end(), "UIScenePick.PickCallBack"), at);
    lua.Run(R"(
        seen = {}
        event = Unit.UnitEvent(function(self, unit, flag)
            seen[#seen + 1] = unit.customTag .. ":" .. flag
            return flag * 10 + self.bias
        end, {bias = 2})
        silent = Unit.UnitEvent(nil)
    )");
    hero->customTag = "hero";
    lua_getglobal(lua.L(), "event");
    // Check reads the value at index -1, so the pop has to wait until the delegate has been built.
    const Unit::UnitEvent event = KestroLua::Stack<Unit::UnitEvent>::Check(lua.L(), -1);
    lua_pop(lua.L(), 1);
    ASSERT_TRUE(event);
    // The script computes 3 * 10 and adds the bias 2 from the table passed as self, which gives
    // 32.
    EXPECT_EQ(event(hero, 3), 32);
    EXPECT_EQ(lua.Eval("seen[1]"), "hero:3");
    lua_getglobal(lua.L(), "silent");
    const Unit::UnitEvent silent = KestroLua::Stack<Unit::UnitEvent>::Check(lua.L(), -1);
    lua_pop(lua.L(), 1);
    // The delegate is tested before the call, so an empty one yields 0 without being invoked.
    EXPECT_EQ(silent ? silent(hero, 1) : 0, 0);
}
