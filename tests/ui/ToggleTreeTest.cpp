/*
 * Checks the toggle tree from C++: layout, selection, clicks, refills and scrolling. Each test
 * opens the window and fills the tree with A (a1, a2) and B, then clears the recorded reports
 * where only later ones count. Expected heights follow from cells of 40 with gaps of 4: four
 * visible entries give 172, two give 84, one gives 40.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/ui/ToggleTreeFixture.h"

using namespace KestroEngine;
using ToggleTreeTest::TreeFixture;
using Report = std::tuple<int, int>;
using ReportList = std::vector<Report>;

namespace {

TEST_F(TreeFixture, FirstFillOpensTheFirstEntryAndStacksItsChildrenUnderIt) {
    Open();
    Fill();
    // These sizes are asserted, not just expected, because the lines below index into both lists.
    ASSERT_EQ(tree->firstToggles().size(), 2u);
    ASSERT_EQ(tree->secondToggles().size(), 2u);
    EXPECT_TRUE(First(0)->isOn());
    EXPECT_TRUE(Second(0)->isOn());
    // Opening A and choosing a1 is reported once, as the pair, with no separate report for the
    // first level.
    EXPECT_EQ(Reports(), (ReportList{{0, 0}}));
    EXPECT_EQ(std::get<2>(changed[0]), Second(0));
    EXPECT_FLOAT_EQ(Height(), 4 * 40 + 3 * 4);
    // A, a1, a2, B from the top.
    EXPECT_FLOAT_EQ(Y(First(0)), 0);
    EXPECT_FLOAT_EQ(Y(Second(0)), -44);
    EXPECT_FLOAT_EQ(Y(Second(1)), -88);
    EXPECT_FLOAT_EQ(Y(First(1)), -132);
    EXPECT_EQ(First(1)->sceneObject()->GetComponentInChildren<Text>()->text(), "B");
    EXPECT_EQ(Second(1)->sceneObject()->GetComponentInChildren<Text>()->text(), "a2");
    EXPECT_TRUE(First(0)->transform()->Find("Arrow")->sceneObject()->activeSelf());
    EXPECT_FALSE(First(1)->transform()->Find("Arrow")->sceneObject()->activeSelf());
    // Every laid-out toggle was offered to onUpdate; the templates stay hidden and off.
    for (Report r : {Report{0, -1}, Report{0, 0}, Report{0, 1}, Report{1, -1}})
        EXPECT_NE(std::find(updated.begin(), updated.end(), r), updated.end());
    EXPECT_FALSE(window->transform()->Find("CellFirst")->sceneObject()->activeSelf());
    EXPECT_TRUE(tree->IsFirst(First(1)));
    EXPECT_FALSE(tree->IsFirst(Second(0)));
    EXPECT_EQ(tree->GetSelectIndex(), std::make_pair(0, 0));
}

TEST_F(TreeFixture, PlayerClicksSwitchEntriesAndAChildlessEntryStaysOn) {
    Open();
    Fill();
    scene.Step();
    // Drops the report made by the fill, so that only the click is compared.
    changed.clear();
    // B hangs at -132 while A is open, so the click lands at y = 360 - 132 - 20 = 208. Each click
    // computes its point anew because opening and closing move the entries.
    scene.Click(ScreenOf(First(1)));
    // A second index of -1 means that no child is selected, here because B has none.
    EXPECT_EQ(Reports(), (ReportList{{1, -1}}));
    EXPECT_TRUE(First(1)->isOn());
    EXPECT_FALSE(First(0)->isOn());
    EXPECT_FALSE(Shown(Second(0)));
    EXPECT_FALSE(Shown(Second(1)));
    EXPECT_FALSE(Second(0)->isOn());
    EXPECT_FLOAT_EQ(Height(), 84);
    EXPECT_FLOAT_EQ(Y(First(1)), -44);

    // A second click cannot switch it off while it is open.
    scene.Click(ScreenOf(First(1)));
    // Holds although this tree allows switching off: that setting lets only an entry with children
    // close.
    EXPECT_TRUE(First(1)->isOn());
    EXPECT_FLOAT_EQ(Height(), 84);

    // Back to A: its first child is selected again.
    changed.clear();
    scene.Click(ScreenOf(First(0)));
    EXPECT_EQ(Reports(), (ReportList{{0, 0}}));
    EXPECT_FLOAT_EQ(Height(), 172);

    // Then its second child.
    changed.clear();
    scene.Click(ScreenOf(Second(1)));
    EXPECT_EQ(Reports(), (ReportList{{0, 1}}));
    EXPECT_FALSE(Second(0)->isOn());
}

TEST_F(TreeFixture, AnOpenEntryWithChildrenClosesOnlyWhenSwitchingOffIsAllowed) {
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        // Each pass needs its own window name, since the first window is still there when the
        // second opens.
        Open(allow, allow ? "Allowing" : "Refusing");
        Fill();
        changed.clear();
        // Switches the toggle directly instead of clicking; the tree must react to the change of
        // state itself.
        First(0)->setIsOn(false);
        if (allow) {
            EXPECT_EQ(tree->GetSelectIndex(), std::make_pair(-1, -1));
            EXPECT_FALSE(Shown(Second(0)));
            EXPECT_FLOAT_EQ(Height(), 84);
            // Closing is silent: the selection becomes (-1, -1), but onChanged is not called.
            EXPECT_TRUE(changed.empty());
        } else {
            // It stays on and its first child is chosen again.
            EXPECT_EQ(tree->GetSelectIndex(), std::make_pair(0, 0));
            EXPECT_EQ(Reports(), (ReportList{{0, 0}}));
            EXPECT_FLOAT_EQ(Height(), 172);
        }
    }
}

TEST_F(TreeFixture, RefillsReuseTheTogglesAndAnEmptyFillHidesEverything) {
    Open();
    Fill();
    // Each fill replaces the previous entries. Toggles left over stay in the lists, hidden, so the
    // list sizes tell nothing about how many entries are shown.
    tree->BeginAdd();
    tree->AddFirst("Only");
    tree->EndAdd();
    EXPECT_EQ(tree->firstToggles().size(), 2u);  // reused, not made again
    EXPECT_TRUE(Shown(First(0)));
    EXPECT_FALSE(Shown(First(1)));
    EXPECT_FALSE(Shown(Second(0)));
    EXPECT_FALSE(First(0)->transform()->Find("Arrow")->sceneObject()->activeSelf());
    EXPECT_EQ(First(0)->sceneObject()->GetComponentInChildren<Text>()->text(), "Only");
    EXPECT_FLOAT_EQ(Height(), 40);

    tree->BeginAdd();
    tree->EndAdd();
    for (const auto& t : tree->firstToggles()) EXPECT_FALSE(Shown(t.get()));
    for (const auto& t : tree->secondToggles()) EXPECT_FALSE(Shown(t.get()));
    // With no entries there is no gap to count either, so the height is exactly 0.
    EXPECT_FLOAT_EQ(Height(), 0);
    EXPECT_EQ(tree->GetSelectIndex(), std::make_pair(-1, -1));

    tree->BeginAdd();
    // BeginAdd forgets the first-level entries of earlier fills, so there is no parent for this
    // one.
    EXPECT_THROW(tree->AddSecond("orphan"), std::logic_error);
}

TEST_F(TreeFixture, SelectIndexSwitchesOnAndScrollsTheSelectionToTheTop) {
    Open();
    Fill();
    changed.clear();
    tree->SelectIndex(0, 1);
    EXPECT_EQ(tree->GetSelectIndex(), std::make_pair(0, 1));
    EXPECT_EQ(Reports(), (ReportList{{0, 1}}));
    EXPECT_FLOAT_EQ(treeRect->anchoredPosition().y, 44);

    // Indexes out of range: a first index does nothing, a second one selects the first level only.
    tree->SelectIndex(2, 0);
    tree->SelectIndex(-1, 0);
    EXPECT_EQ(tree->GetSelectIndex(), std::make_pair(0, 1));
    // B has no child 7, so only B itself is selected. A closes, B moves up to -44, and the tree
    // shifts by 44 to bring it to the top.
    tree->SelectIndex(1, 7);
    EXPECT_EQ(tree->GetSelectIndex().first, 1);
    EXPECT_FLOAT_EQ(treeRect->anchoredPosition().y, 44);
    // Opening A without a valid child falls back to its first one, as a click on A does.
    tree->SelectIndex(0, -1);
    EXPECT_EQ(tree->GetSelectIndex(), std::make_pair(0, 0));
    EXPECT_FLOAT_EQ(treeRect->anchoredPosition().y, 0);
}

}  // namespace
