/*
 * Checks a component that keeps a line renderer stretched between two transforms. On each step it
 * decides afresh whether the line is visible, from whether both ends exist, and writes their
 * positions into the renderer. Show and Hide act at once but hold only until that next step, so
 * the tests look at the renderer both before and after stepping. The same behaviour is then driven
 * from Lua, and the renderer's own index limits are tested last.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/LineRenderer.h"
#include "scene/LineRenderSetting.h"
#include "tests/support/BinderLuaState.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// A line object whose renderer sits on a child, between two end objects.
struct LineRenderSettingTest : ::testing::Test {
    LineRenderSettingTest() {
        harness.Step();
        line = SceneObject::Create("line");
        Ref<SceneObject> child = SceneObject::Create("stroke");
        // The renderer goes on a child, so the component has to search below its own object to
        // find it.
        child->transform().SetParent(&line->transform());
        renderer = child->AddComponent<LineRenderer>();
        a = SceneObject::Create("a");
        b = SceneObject::Create("b");
        a->transform().setPosition({1, 2, 3});
        b->transform().setPosition({-4, 0, 9});
        setting = line->AddComponent<LineRenderSetting>();
        setting->from = Ref(&a->transform());
        setting->to = Ref(&b->transform());
    }

    KestroTest::EngineHarness harness;
    Ref<SceneObject> line, a, b;
    LineRenderer* renderer = nullptr;
    LineRenderSetting* setting = nullptr;
};

TEST_F(LineRenderSettingTest, TheLineFollowsBothEndsEachFrame) {
    // Starts from a disabled renderer without points, so the step itself has to enable it and
    // restore both positions.
    renderer->setEnabled(false);
    renderer->setPositionCount(0);
    harness.Step();
    EXPECT_EQ(setting->render(), renderer);
    EXPECT_TRUE(renderer->enabled());
    ASSERT_EQ(renderer->positionCount(), 2);
    EXPECT_EQ(renderer->GetPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(renderer->GetPosition(1), Vector3(-4, 0, 9));
    b->transform().setPosition({5, 5, 5});
    harness.Step();
    EXPECT_EQ(renderer->GetPosition(1), Vector3(5, 5, 5));
}

TEST_F(LineRenderSettingTest, AMissingEndHidesTheLineAndShowLastsOneFrame) {
    harness.Step();
    // Removed at once, so the end is already gone when the next step looks for it.
    DestroyImmediate(b.get());
    harness.Step();
    EXPECT_FALSE(renderer->enabled());
    setting->Show();
    EXPECT_TRUE(renderer->enabled());
    harness.Step();
    EXPECT_FALSE(renderer->enabled());
    // Both ends again: shown, and Hide lasts until the next step.
    setting->to = Ref(&a->transform());
    // Both ends are now the same transform. The line has no length but is still shown, because
    // only the presence of the ends counts.
    harness.Step();
    EXPECT_TRUE(renderer->enabled());
    setting->Hide();
    EXPECT_FALSE(renderer->enabled());
    harness.Step();
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(LineRenderSettingTest, WithoutARendererItSwitchesItselfOff) {
    Ref<SceneObject> bare = SceneObject::Create("bare");
    auto* lonely = bare->AddComponent<LineRenderSetting>();
    // Called before the first step and without a renderer anywhere, so it must cope with having
    // none.
    lonely->Show();  // nothing to switch
    harness.Step();
    EXPECT_FALSE(lonely->enabled());
    EXPECT_EQ(lonely->render(), nullptr);
}

TEST_F(LineRenderSettingTest, ScriptsSetTheEndsAndSwitchTheLine) {
    harness.Step();
    KestroTest::BinderLuaState lua;
    lua.Set("setting", setting);
    // The same component under a second name: the comparison below must see one object, however
    // often it is handed to Lua.
    lua.Set("other", setting);
    lua.Set("a", &a->transform());
    EXPECT_EQ(lua.Eval("setting == other and setting.to ~= nil and setting.from == a"), "true");
    EXPECT_EQ(lua.Eval("setting"), "line (LineRenderSetting)");
    // Assigning nil clears the end, which hides the line on the next step just as a destroyed end
    // does.
    lua.Run("setting.to = nil");
    harness.Step();
    EXPECT_FALSE(renderer->enabled());
    lua.Run("setting:Show()");
    EXPECT_TRUE(renderer->enabled());
    // Both ends are set again here, so the line is hidden only by Hide, and the next step brings
    // it back.
    lua.Run("setting.to = a setting:Hide()");
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(setting->to.get(), &a->transform());
    harness.Step();
    EXPECT_TRUE(renderer->enabled());
    // A number is no transform, and Show takes no argument: both must raise an error and not be
    // ignored.
    EXPECT_NE(lua.ErrorOf("setting.from = 3"), "<no error>");
    EXPECT_NE(lua.ErrorOf("setting:Show(1)"), "<no error>");
    EXPECT_EQ(lua.Eval("setting.render == nil"), "true");  // not visible to scripts
    // The calls, including the failed ones, must leave nothing behind on the Lua stack.
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(LineRendererTest, PositionsOutsideTheListAreErrors) {
    KestroTest::EngineHarness harness;
    Ref<SceneObject> o = SceneObject::Create("line");
    auto* r = o->AddComponent<LineRenderer>();
    EXPECT_EQ(r->positionCount(), 2);
    // A new renderer has two positions, 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(r->SetPosition(2, {}), std::out_of_range);
    EXPECT_THROW((void)r->GetPosition(-1), std::out_of_range);
    // A negative count is taken as zero.
    r->setPositionCount(-3);
    EXPECT_EQ(r->positionCount(), 0);
}

}  // namespace
