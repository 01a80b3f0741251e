/*
 * Lua chunks fill, scroll and clear a looping list that lives in a real window, and the C++ side
 * checks the same object for the results. SetUp builds the window from a template and publishes
 * the list as Lua globals, so chunks and assertions share one list. Scroll changes are read after
 * an engine step. The remaining tests cover refused arguments, a cell callback that raises an
 * error, and the binder that forwards scroll positions to a script function.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/script/LuaHostFixture.h"
#include "tests/ui/LoopScrollRectWindow.h"
#include "ui/LoopScrollRect.h"
#include "ui/WindowTypes.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using ScriptTest::LuaHostFixture;

namespace {

// The list of the window tests, 500 high, on a 1280 x 720 canvas; scripts see it as "list" and its object
// as "listObject".
class LoopScrollRectLuaTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        // The window types have to be registered before the template below is loaded, since it
        // names its components by type string.
        RegisterWindowTypes();
        KestroEngine::Screen::SetResolution(1280, 720);
        Start();
        canvas = KestroEngine::CreateUiObject("Canvas");
        canvas->AddComponent<KestroEngine::Canvas>();
        const nlohmann::json tree = {
            {"name", "Lists"},
            {"active", false},
            {"components",
             nlohmann::json::array(
                 {{{"type", "RectTransform"},
                   {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}})},
            {"children", LoopScrollTest::ListChildren({})}};
        window = KestroEngine::Instantiate(*KestroEngine::LoadTemplate(tree, "test"), &canvas->transform());
        // The template starts inactive, so the window comes alive only once it hangs under the
        // canvas.
        window->SetActive(true);
        list = window->transform().Find("List")->sceneObject()->GetComponent<LoopScrollRect>();
        ASSERT_NE(list, nullptr);
        KestroLua::Push(L(), list);
        lua_setglobal(L(), "list");
        KestroLua::Push(L(), list->sceneObject());
        lua_setglobal(L(), "listObject");
    }
    void TearDown() override {
        // Both references are dropped before the base class takes down the host and the engine.
        // The raw list pointer is not used after this.
        window = nullptr;
        canvas = nullptr;
        LuaHostFixture::TearDown();
    }
    Ref<SceneObject> canvas;
    Ref<SceneObject> window;
    LoopScrollRect* list = nullptr;
};

TEST_F(LoopScrollRectLuaTest, ScriptsFillRefillAndMoveTheList) {
    // Five cells cover the view, so of the 30 items just indices 0 to 4 get a cell. onCreate
    // therefore runs five times, and onUpdate sees each index with a cell named after it.
    Run("made, seen = 0, {} "
        "list.onCreate = function(n, go) made = made + 1 end "
        "list.onUpdate = function(i, go) seen[#seen + 1] = i .. '=' .. go.name end "
        "list.ItemsCount = 30 "
        "list:RefillCells(0)");
    EXPECT_EQ(Eval("made"), "5");
    EXPECT_EQ(Eval("table.concat(seen, ',')"), "0=0,1=1,2=2,3=3,4=4");
    EXPECT_EQ(list->ItemsCount(), 30);
    EXPECT_EQ(Eval("list.ItemsCount"), "30");
    EXPECT_EQ(Eval("tostring(list:IsActive())"), "true");
    EXPECT_EQ(Eval("tostring(list.vertical) .. tostring(list.horizontal)"), "truefalse");
    EXPECT_EQ(Eval("list.content.name"), "Content");
    EXPECT_EQ(Eval("list == list"), "true");

    // The fill started at item 0, so the child at position 2 shows item 2. The list's own object
    // is no cell and gives -1.
    KestroLua::Push(L(), list->content()->GetChild(2)->sceneObject());
    lua_setglobal(L(), "cell");
    EXPECT_EQ(Eval("list:GetItemGlobalIndex(cell)"), "2");
    EXPECT_EQ(Eval("list:GetItemGlobalIndex(listObject)"), "-1");

    // Scrolled to the end through the normalized position, then read back.
    harness->Step();
    // Position 1 is the end of the list and 0 its start. itemTypeEnd is one past the last shown
    // item, so at the end it equals the count, 30.
    Run("list.verticalNormalizedPosition = 1");
    harness->Step();
    EXPECT_EQ(Eval("string.format('%.2f', list.normalizedPosition.y)"), "1.00");
    EXPECT_EQ(list->itemTypeEnd, 30);
    Run("list.normalizedPosition = Vector2.New(0, 0)");
    harness->Step();
    EXPECT_EQ(list->itemTypeStart, 0);

    // Clearing removes the cells and also sets the item count back to 0.
    Run("list:ClearCells()");
    EXPECT_EQ(list->content()->childCount(), 0);
    EXPECT_EQ(Eval("list.ItemsCount"), "0");
}

TEST_F(LoopScrollRectLuaTest, RefillTakesExactlyItsOffset) {
    // No argument, one too many and one of the wrong type: each is refused with an argument error,
    // before a cell is made.
    for (const char* call : {"list:RefillCells()", "list:RefillCells(1, 2)", "list:RefillCells('x')"})
        EXPECT_NE(ErrorOf(call).find("argument"), std::string::npos) << call << ": " << ErrorOf(call);
    EXPECT_EQ(list->content()->childCount(), 0);
}

TEST_F(LoopScrollRectLuaTest, AFailingCellScriptIsLoggedAndTheOtherCellsAreFilled) {
    KestroTest::LogRecorder failing;
    // The error for item 1 comes before the increment, so of five cells four are counted. The
    // failed cell still stays in the content, which is why the child count is 5.
    Run("filled = 0 "
        "list.onUpdate = function(i, go) if i == 1 then error('cell one') end filled = filled + 1 end "
        "list.ItemsCount = 10 "
        "list:RefillCells(0)");
    EXPECT_EQ(Eval("filled"), "4");
    EXPECT_EQ(list->content()->childCount(), 5);
    EXPECT_TRUE(failing.Contains("cell one"));
}

TEST_F(LoopScrollRectLuaTest, TheValueChangedBinderReportsTheNormalizedPosition) {
    // The callback gets the owner as self, then the list's object and the position, so the results
    // can be read back from the owner table.
    Run("owner = {} "
        "UiLuaEvent.LoopScrollRectValueChange(listObject, owner, function(self, go, pos) "
        "  self.name = go.name self.y = pos.y end) "
        "list.ItemsCount = 30 list:RefillCells(0)");
    harness->Step();
    Run("list.verticalNormalizedPosition = 1");
    harness->Step();
    EXPECT_EQ(Eval("owner.name"), "List");
    EXPECT_EQ(Eval("string.format('%.2f', owner.y)"), "1.00");
    // Only a list's object can be bound.
    EXPECT_NE(ErrorOf("UiLuaEvent.LoopScrollRectValueChange(list.content.sceneObject, nil, print)")
                  .find("LoopScrollRect"),
              std::string::npos);
}

}  // namespace
