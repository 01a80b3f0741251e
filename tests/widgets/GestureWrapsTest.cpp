/*
 * Drives two widgets from Lua and from simulated pointer input, checking that both sides see the
 * same state. Each test builds widgets in C++, hands them to the Lua state, and lets scripts set
 * fields or bind handlers. Pointer input then makes those handlers append to the shared Lua table
 * calls, which the test reads back as text. Wrong script arguments must raise Lua errors.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/BinderLuaState.h"
#include "tests/support/UiScene.h"
#include "widgets/ImageExternalEvent.h"
#include "widgets/PressGapEvent.h"

using namespace KestroEngine;
using KestroTest::UiScene;

namespace {

// The host's binder over a UI scene: scripts set up the widgets, the test presses and taps.
struct GestureWrapsTest : ::testing::Test {
    GestureWrapsTest() {
        ui.eventSystem().setPixelDragThreshold(100000);
        ui.harness().Step();
        lua.Run("calls = {}");
    }
    // The destructor body runs before the members are destroyed, so the Lua state is still open
    // when its stack is measured.
    ~GestureWrapsTest() override { EXPECT_EQ(lua_gettop(lua.L()), 0) << "values left on the Lua stack"; }

    // Declared before lua, so the Lua state is destroyed first, while the scene still exists.
    UiScene ui;
    KestroTest::BinderLuaState lua;
};

TEST_F(GestureWrapsTest, ScriptsDriveThePressRepeatThroughItsFields) {
    Ref<SceneObject> object = ui.AddImage("Plus", nullptr, {0, 0}, {100, 100});
    auto* repeat = object->AddComponent<PressGapEvent>();
    lua.Set("plus", repeat);
    // Lua's "and" yields its last operand when the others are true, so one "true" proves all four
    // defaults.
    EXPECT_EQ(lua.Eval("plus.pressAction == nil and plus.available and plus.gap == 0.5 and plus.startDelay"),
              "true");
    lua.Run(
        "plus.gap = 0.25 plus.startDelay = false "
        "plus.pressAction = function() calls[#calls + 1] = 'press' end "
        "plus.releaseAction = function() calls[#calls + 1] = 'release' end");
    EXPECT_FLOAT_EQ(repeat->gap, 0.25f);
    EXPECT_FALSE(repeat->startDelay);
    EXPECT_EQ(lua.Eval("plus.pressAction ~= nil"), "true");

    ui.Press(UiScene::Screen({0, 0}));
    ui.harness().Step(8);  // about one gap more
    ui.Release(UiScene::Screen({0, 0}));
    EXPECT_EQ(lua.Eval("table.concat(calls, ',')"), "press,press,release");

    lua.Run("plus.releaseAction = nil plus.available = false");
    EXPECT_TRUE(repeat->releaseAction.empty());
    // A wrong type, a number in place of a function and an unexposed field each raise an error.
    EXPECT_NE(lua.ErrorOf("plus.gap = 'slow'"), "<no error>");
    EXPECT_NE(lua.ErrorOf("plus.pressAction = 5"), "<no error>");
    EXPECT_NE(lua.ErrorOf("plus.m_pressed = true"), "<no error>");
}

TEST_F(GestureWrapsTest, ExternalBindersReportTapsOutsideToTheScript) {
    Ref<SceneObject> popup = ui.Add("Popup", nullptr, {0, 0}, {100, 100});
    Ref<SceneObject> panel = ui.Add("Panel", nullptr, {300, 0}, {100, 100});
    lua.Set("popup", popup.get());
    lua.Set("panelRect", &panel->transform());
    lua.Run(
        "owner = {tag = 'owner'} "
        "UiLuaEvent.ExternalOnDown(popup, owner, function(self, go) calls[#calls + 1] = self.tag .. ':' .. "
        "go.name "
        "end) "
        "UiLuaEvent.ExternalAddInvalidRect(popup, panelRect) "
        "UiLuaEvent.ExternalAddInvalidRect(popup, panelRect)");
    auto* external = popup->GetComponent<ImageExternalEvent>();
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->invalidRects.size(), 1u);  // no graphic of its own, and the panel once
    EXPECT_TRUE(external->onUp.empty());

    ui.Click(UiScene::Screen({300, 0}));
    // Popup has no graphic, so its own area is not in invalidRects and a tap on it counts as
    // outside. The tap on the panel before it adds nothing, which leaves one call.
    ui.Click(UiScene::Screen({0, 0}));
    EXPECT_EQ(lua.Eval("#calls"), "1");
    EXPECT_EQ(lua.Eval("calls[1]"), "owner:Popup");

    // Without a self table the object comes first; binding again replaces the handler.
    lua.Run("UiLuaEvent.ExternalOnDown(popup, nil, function(go) calls[#calls + 1] = go.name end)");
    ui.Click(UiScene::Screen({-300, 0}));
    EXPECT_EQ(lua.Eval("table.concat(calls, ',')"), "owner:Popup,Popup");

    EXPECT_NE(lua.ErrorOf("UiLuaEvent.ExternalOnDown(nil, nil, function() end)"), "<no error>");
    EXPECT_NE(lua.ErrorOf("UiLuaEvent.ExternalAddInvalidRect(popup)"), "<no error>");
    EXPECT_NE(lua.ErrorOf("UiLuaEvent.ExternalAddInvalidRect(popup, nil)"), "<no error>");
    // The failed calls above must leave the list as it was.
    EXPECT_EQ(external->invalidRects.size(), 1u);
}

}  // namespace
