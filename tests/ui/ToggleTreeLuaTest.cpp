/*
 * Drives the toggle tree from Lua to check what its binding offers: delegates with and without an
 * owner, the fill and select calls, and errors raised for bad arguments. The C++ fixture opens the
 * window and the script then replaces both recording callbacks, so results are read back from Lua
 * globals rather than from the fixture's lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BinderLuaState.h"
#include "tests/ui/ToggleTreeFixture.h"

using namespace KestroEngine;

namespace {

struct ToggleTreeLuaTest : ToggleTreeTest::TreeFixture {
    KestroTest::BinderLuaState lua;
};

TEST_F(ToggleTreeLuaTest, ScriptsFillTheTreeAndHearItsSelections) {
    Open();
    lua.Set("tree", tree);
    // The results are globals because later Run and Eval calls are separate chunks and could not
    // see locals. The owner arrives as self, so the first report reads "menu" .. 0 .. "," .. 0.
    lua.Run(
        "seen = {} decorated = 0 "
        "local owner = {tag = 'menu'} "
        "tree.onChanged = UIToggleTree.UIToggleTreeCallBack(function(self, f, s, toggle) "
        "  seen[#seen + 1] = self.tag .. f .. ',' .. s; last = toggle end, owner) "
        "tree.onUpdate = function(f, s, toggle) decorated = decorated + 1 end "
        "tree:BeginAdd() tree:AddFirst('A') tree:AddSecond('a1') tree:AddSecond('a2') tree:AddFirst('B') "
        "tree:EndAdd()");
    EXPECT_EQ(lua.Eval("table.concat(seen, ';')"), "menu0,0");
    EXPECT_EQ(lua.Eval("decorated > 0"), "true");
    // The same toggle handed over a second time must compare equal to the one the callback
    // received.
    lua.Set("a1", Second(0));
    EXPECT_EQ(lua.Eval("last == a1"), "true");
    lua.Run("tree:SelectIndex(0, 1)");
    EXPECT_EQ(lua.Eval("seen[#seen]"), "menu0,1");
    EXPECT_FLOAT_EQ(treeRect->anchoredPosition().y, 44);
    // A is still open, so A, a1, a2 and B are each offered once: 4.
    lua.Run("decorated = 0 tree:UpdateAll()");
    EXPECT_EQ(lua.Eval("decorated"), "4");
    EXPECT_EQ(lua.Eval("tree == tree"), "true");
    EXPECT_NE(lua.Eval("tostring(tree)").find("UIToggleTree"), std::string::npos);
    EXPECT_EQ(lua.Eval("UIToggleTree.UIToggleTreeCallBack(nil)"),
              "Delegate: UIToggleTree.UIToggleTreeCallBack");

    // The C++ exception must surface as a Lua error that still carries its message.
    EXPECT_NE(lua.ErrorOf("tree:BeginAdd() tree:AddSecond('orphan')").find("AddFirst"), std::string::npos);
    EXPECT_NE(lua.ErrorOf("tree:SelectIndex('first', 0)"), "<no error>");
    EXPECT_NE(lua.ErrorOf("UIToggleTree.UIToggleTreeCallBack(1)"), "<no error>");
    // Not visible to scripts.
    EXPECT_EQ(lua.Eval("pcall(function() return tree.GetSelectIndex end) and tree.GetSelectIndex"), "nil");
    lua.Run("tree.onChanged = nil");
    EXPECT_FALSE(tree->onChanged);
}

}  // namespace
