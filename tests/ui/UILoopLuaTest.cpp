/*
 * Drives the looping list and its paged variant from Lua: callbacks, item counts, lookups between
 * cells and indexes, scrolling and rejected arguments. Scripts set the callbacks first and the
 * count second, because writing the count fills the cells at once and the callbacks run during
 * that assignment. Results are kept in Lua globals and compared as strings, with C++ getters
 * confirming that the values reached the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BinderLuaState.h"
#include "tests/ui/LoopListFixture.h"
#include "ui/UILoop.h"
#include "ui/UILoopPage.h"

using namespace KestroEngine;

namespace {

struct UILoopLuaTest : LoopListTest::ListFixture<UILoop> {
    KestroTest::BinderLuaState lua;
};

TEST_F(UILoopLuaTest, ScriptsFillTheCellsThroughTheCallbacksAndQueryTheList) {
    // Direction 1 is vertical, so five items make three rows of two. That fits the block of three
    // rows, and every item gets a cell at once.
    UILoop& loop = Open({.listType = "UILoop",
                         .listFields = {{"m_Cell", {{"ref", "Cell"}, {"component", "RectTransform"}}},
                                        {"m_row", 3},
                                        {"m_column", 2},
                                        {"direction", 1}}});
    lua.Set("loop", &loop);
    lua.Run(
        "created = {} shown = {} "
        "loop.onCreate = function(i, go) created[#created + 1] = i end "
        "local owner = {tag = 'list'} "
        "loop.onUpdate = UILoop.UILoopCallBack(function(self, g, go) "
        "  shown[#shown + 1] = self.tag .. g; cells = cells or {}; cells[g] = go end, owner) "
        "loop.ItemsCount = 5");
    EXPECT_EQ(loop.ItemsCount(), 5);
    // Lua tables start at 1 while cell indexes start at 0, so created[1] is 0 and created[5] is 4.
    EXPECT_EQ(lua.Eval("#created .. ':' .. created[1] .. ':' .. created[5]"), "5:0:4");
    EXPECT_EQ(lua.Eval("table.concat(shown, ',')"), "list0,list1,list2,list3,list4");
    // The cells table is keyed by global index, so it shows that a lookup returns the very object
    // the callback was given.
    EXPECT_EQ(lua.Eval("loop:GetItemByGlobalIndex(3) == cells[3]"), "true");
    EXPECT_EQ(lua.Eval("loop:GetItemByLocalIndex(0) == cells[0]"), "true");
    EXPECT_EQ(lua.Eval("loop:GetItemGlobalIndex(cells[4])"), "4");
    // An index past the last item gives nil, not an error.
    EXPECT_EQ(lua.Eval("loop:GetItemByGlobalIndex(9)"), "nil");
    EXPECT_EQ(lua.Eval("loop.ItemsCount"), "5");
    EXPECT_EQ(lua.Eval("loop == loop"), "true");
    EXPECT_NE(lua.Eval("tostring(loop)").find("UILoop"), std::string::npos);

    lua.Run("shown = {} loop:UpdateAll()");
    EXPECT_EQ(lua.Eval("#shown"), "5");
    lua.Run("loop:ScrollToGlobalIndex(2)");
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -0.01f);  // shorter than its view: stays at the start

    EXPECT_NE(lua.ErrorOf("loop:ScrollToGlobalIndex('far')"), "<no error>");
    EXPECT_NE(lua.ErrorOf("loop.ItemsCount = {}"), "<no error>");
    lua.Run("loop.onUpdate = nil");
    EXPECT_FALSE(loop.onUpdate);
}

TEST_F(UILoopLuaTest, PagedListsTurnPagesFromScripts) {
    // Opened for its window and its "Cell" template, which the paged list below borrows; the plain
    // list gets no items.
    UILoop& loop = Open({.listType = "UILoop",
                         .listFields = {{"m_Cell", {{"ref", "Cell"}, {"component", "RectTransform"}}}}});
    // A paged list beside it on its own object.
    Ref<SceneObject> pages = CreateUiObject("Pages", loop.transform()->parent());
    // The object stays inactive until m_cell is set, so the paged list has its template by the
    // time it becomes active.
    pages->SetActive(false);
    auto* page = pages->AddComponent<UILoopPage>();
    page->m_cell = Ref(dynamic_cast<RectTransform*>(window->transform()->Find("Cell")));
    pages->SetActive(true);
    lua.Set("page", page);
    // The callback has to be in place before pageCount is written, as that write already fills the
    // first cells.
    lua.Run("seen = {} page.onUpdate = function(g, go) seen[#seen + 1] = g end page.pageCount = 3");
    EXPECT_EQ(page->pageCount(), 3);
    EXPECT_EQ(lua.Eval("page.currentPageIndex"), "0");
    EXPECT_EQ(lua.Eval("#seen"), "30");  // columns 0 to 5 of five cells: the first page and one column more
    // The default page has 5 x 5 cells, so item 60 lies on page 60 / 25 = 2, the last of the
    // three.
    lua.Run("page:ScrollToGlobalIndex(60)");
    EXPECT_EQ(lua.Eval("page.currentPageIndex"), "2");
    lua.Run("page:ScrollToPage(1)");
    EXPECT_EQ(lua.Eval("page.currentPageIndex"), "1");
    // Scrolling only moves the content; the cells are recycled in the next frame, which the
    // lookups below depend on.
    scene.Step();
    // Item 25 is the first one of page 1. Going from index to cell and back must return the same
    // number.
    EXPECT_EQ(lua.Eval("page:GetItemGlobalIndex(page:GetItemByGlobalIndex(25))"), "25");
    // Item 0 belongs to page 0, whose cells have been reused by now.
    EXPECT_EQ(lua.Eval("page:GetItemByGlobalIndex(0)"), "nil");
    // A count below one is raised to 1, so the list keeps a page.
    lua.Run("page.pageCount = -3 page:UpdateAll()");
    EXPECT_EQ(lua.Eval("page.pageCount"), "1");
    // Scripts can read the current page but not assign it; they turn pages with ScrollToPage.
    EXPECT_NE(lua.ErrorOf("page.currentPageIndex = 2"), "<no error>");
}

}  // namespace
