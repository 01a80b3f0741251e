/*
 * Drives a unit's head display, effects, trigger and shadow properties from a Lua script, then
 * compares the results from both sides: C++ getters for what the script set, and Lua expressions
 * for what the script can read. The fixture supplies the scene, and the test fails if the script
 * or the frames after it leave a log entry.
 */
#include <gtest/gtest.h>

#include "bridge/Bridge.h"
#include "tests/scene/UnitPresentationFixture.h"
#include "tests/support/BinderLuaState.h"

using namespace KestroEngine;
using UnitTestSupport::UnitPresentationFixture;

namespace {

class UnitPresentationLuaTest : public UnitPresentationFixture {
protected:
    void TearDown() override {
        // Checked before the base teardown: a binding that pushes without popping leaves the stack
        // higher than it was.
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        UnitPresentationFixture::TearDown();
    }
    KestroTest::BinderLuaState lua;
};

TEST_F(UnitPresentationLuaTest, ScriptsFillTheHeadGuiPlayEffectsAndHearTheirTriggers) {
    Unit* owner = MakeShownUnit("Owner");
    Unit* visitor = MakeShownUnit("Visitor");
    // The visitor waits 20 away, well outside the 4 x 4 x 4 trigger, so that the later move is
    // what makes it enter.
    visitor->setPosition({20.0f, 0.0f, 0.0f});
    lua.Set("owner", owner);
    lua.Set("visitor", visitor);
    lua.Run(R"(
        owner:SetGuiTitle('Knight')
        owner:SetGuiName('Aldo')
        owner:SetGuiHp(0.5)
        owner:SetGuiTalk('hi', 2)
        effect = owner:PlayEffect('fx_hit', 'head')
        seen = {}
        owner:SetTrigger(function(unit, flag)
            seen[#seen + 1] = tostring(unit == visitor) .. ':' .. flag
            return 0
        end, Vector3.New(4, 4, 4))
        Unit.realShadow = false
    )");
    harness.Step();
    ASSERT_NE(owner->guiHeadInfo(), nullptr);
    EXPECT_EQ(owner->guiHeadInfo()->textNameTitle->text(), "Knight\nAldo");
    EXPECT_NE(owner->guiTalk(), nullptr);
    EXPECT_EQ(lua.Eval("effect.parent == owner.cachedTransform"), "true");
    EXPECT_EQ(lua.Eval("Unit.realShadow"), "false");
    EXPECT_EQ(lua.Eval("Unit.realLight.enabled"), "false");  // no light tagged "RealLight" in this scene
    EXPECT_EQ(lua.Eval("owner.shadowType"), "1");
    // The C++ value is cut to a whole number before comparing, so the script has to see an integer
    // coordinate.
    EXPECT_EQ(lua.Eval("owner:GetScreenPos(1).x"), std::to_string(int(owner->GetScreenPos(1).x)));

    visitor->setPosition({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(harness.StepUntil([&] { return lua.Eval("#seen") == "1"; }, 10));
    // The callback received the very unit that Lua knows as visitor, together with flag 1.
    EXPECT_EQ(lua.Eval("seen[1]"), "true:1");
    for (const auto& e : log->entries) ADD_FAILURE() << e.text;
}

}  // namespace
