#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/tools/LogRecorder.h"
#include "tests/ui/LoopListFixture.h"
#include "ui/UILoop.h"

using namespace KestroEngine;
using LoopListTest::ListWindow;

namespace {

// Cells of 100 x 50 with gaps of 10: a pitch of 110 x 60.
nlohmann::json LoopFields(int direction, int rows, int columns, int items = 0) {
    return {{"m_Cell", {{"ref", "Cell"}, {"component", "RectTransform"}}},
            {"m_CellGap", {10, 10}},
            {"m_row", rows},
            {"m_column", columns},
            {"direction", direction},
            {"m_ItemsCount", items}};
}

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

struct UILoopTest : LoopListTest::ListFixture<UILoop> {
    UILoop& OpenLoop(int direction, int rows, int columns) {
        return Open({.listType = "UILoop", .listFields = LoopFields(direction, rows, columns)});
    }
    std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }
};

TEST_F(UILoopTest, CreationPreparesTemplateContentAndHitArea) {
    UILoop& loop = OpenLoop(kVertical, 3, 2);
    EXPECT_FALSE(Template()->activeSelf());
    EXPECT_EQ(content->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(content->anchorMax(), Vector2(0, 1));
    EXPECT_EQ(content->pivot(), Vector2(0, 1));
    // Scrolled to the start: a zero x is written as 0.01 and a zero y as -0.01.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.01f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -0.01f);
    const Image* hit = content->sceneObject()->GetComponent<Image>();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->color(), Color(1, 1, 1, 0));
    EXPECT_EQ(loop.shownCount(), 0);
}

TEST_F(UILoopTest, VisibleLinesPlusOneAreFilledAndCellsAppearOnePerFrame) {
    UILoop& loop = OpenLoop(kVertical, 3, 2);
    loop.setItemsCount(20);
    // Ten rows of two: 2 x 110 - 10 wide, 10 x 60 - 10 high.
    EXPECT_EQ(content->sizeDelta(), Vector2(210, 590));
    // Lines 0 to 3 (the block of 3 and one more): items 0 to 7.
    EXPECT_EQ(log.created, Range(0, 7));
    EXPECT_EQ(log.updated, Range(0, 7));
    EXPECT_EQ(loop.GetItemByGlobalIndex(3), log.updatedCells[3]);
    const auto* third = log.updatedCells[3]->GetComponent<RectTransform>();
    EXPECT_EQ(third->anchoredPosition(), Vector2(50 + 110, -(25 + 60)));
    EXPECT_EQ(third->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(third->parent(), content);

    // Created cells wait inactive and are shown one per frame, oldest first.
    EXPECT_EQ(ActiveCells(), 0);
    for (int frame = 1; frame <= 8; ++frame) {
        scene.Step();
        EXPECT_EQ(ActiveCells(), frame);
        EXPECT_TRUE(log.updatedCells[size_t(frame - 1)]->activeSelf());
    }
}

TEST_F(UILoopTest, ScrollingRecyclesLinesAtOneEdgeAndFillsTheOther) {
    UILoop& loop = OpenLoop(kVertical, 3, 2);
    loop.setItemsCount(20);
    SceneObject* cellOf0 = loop.GetItemByGlobalIndex(0);
    SceneObject* cellOf1 = loop.GetItemByGlobalIndex(1);
    SceneObject* cellOf2 = loop.GetItemByGlobalIndex(2);
    log.Clear();

    ScrollTo({0, 59});  // less than one line: nothing changes
    EXPECT_TRUE(log.updated.empty());
    EXPECT_EQ(loop.GetItemByGlobalIndex(0), cellOf0);

    ScrollTo({0, 60});  // one line: items 0 and 1 leave, 8 and 9 come, in the cells 0 and 1 had
    EXPECT_EQ(log.updated, (std::vector<int>{8, 9}));
    EXPECT_TRUE(log.created.empty());
    EXPECT_EQ(loop.GetItemByGlobalIndex(0), nullptr);
    EXPECT_EQ(loop.GetItemByGlobalIndex(8), cellOf0);
    EXPECT_EQ(loop.GetItemByGlobalIndex(9), cellOf1);
    EXPECT_EQ(loop.GetItemByGlobalIndex(2), cellOf2);
    EXPECT_EQ(loop.GetItemGlobalIndex(cellOf0), 8);
    EXPECT_EQ(loop.GetItemGlobalIndex(Template()), -1);
    EXPECT_EQ(loop.GetItemByLocalIndex(0), cellOf2);
    EXPECT_EQ(loop.GetItemByLocalIndex(8), nullptr);
    EXPECT_EQ(cellOf0->GetComponent<RectTransform>()->anchoredPosition(), loop.GetPosByGlobalIndex(8));

    // Down to the last lines: only items 16 to 19 are shown, the rest wait in the pool far away.
    log.Clear();
    ScrollTo({0, 480});
    EXPECT_EQ(log.updated, Range(16, 19));
    EXPECT_EQ(loop.shownCount(), 4);
    EXPECT_EQ(loop.pooledCount(), 4);
    EXPECT_EQ(loop.createdCount(), 8);
    int parked = 0;
    for (int i = 0; i < content->childCount(); ++i)
        if (dynamic_cast<RectTransform*>(content->GetChild(i))->anchoredPosition() == UILoop::InvalidPos)
            ++parked;
    EXPECT_EQ(parked, 4);

    // Back to the top: the cells are reused; none is created.
    log.Clear();
    ScrollTo({0, 0});
    EXPECT_EQ(log.updated, Range(0, 7));
    EXPECT_TRUE(log.created.empty());
    EXPECT_EQ(loop.createdCount(), 8);
}

TEST_F(UILoopTest, HorizontalGridFillsColumnsOfRows) {
    UILoop& loop = OpenLoop(kHorizontal, 2, 3);
    loop.setItemsCount(9);
    // Five columns of two: 5 x 110 - 10 wide, 2 x 60 - 10 high.
    EXPECT_EQ(content->sizeDelta(), Vector2(540, 110));
    // Columns 0 to 3: items 0 to 7; item 3 is in column 1, row 1.
    EXPECT_EQ(log.updated, Range(0, 7));
    EXPECT_EQ(loop.GetPosByGlobalIndex(3), Vector2(50 + 110, -(25 + 60)));
    log.Clear();
    ScrollTo({-110, 0});  // one column on: column 4 holds item 8 only
    EXPECT_EQ(log.updated, (std::vector<int>{8}));
    EXPECT_EQ(loop.GetItemByGlobalIndex(1), nullptr);
    EXPECT_NE(loop.GetItemByGlobalIndex(2), nullptr);
    EXPECT_EQ(loop.shownCount(), 7);
}

TEST_F(UILoopTest, NoItemsShowNoCellsAndTheContentIsOneLineLessThanTheBlock) {
    UILoop& loop = OpenLoop(kVertical, 3, 3);
    struct Case {
        UILoop::Direction direction;
        Vector2 size;
    };
    for (const Case& c : {Case{UILoop::Direction::Vertical, {3 * 110 - 10, 2 * 60 - 10}},
                          Case{UILoop::Direction::Horizontal, {2 * 110 - 10, 3 * 60 - 10}}}) {
        loop.direction = c.direction;
        loop.setItemsCount(0);
        scene.Step(3);
        EXPECT_EQ(loop.shownCount(), 0);
        EXPECT_EQ(loop.createdCount(), 0);
        EXPECT_EQ(content->sizeDelta(), c.size);
    }
    EXPECT_EQ(loop.GetItemByGlobalIndex(0), nullptr);
    EXPECT_EQ(loop.GetItemByLocalIndex(-1), nullptr);
}

TEST_F(UILoopTest, WritingTheSameCountAgainUpdatesEveryVisibleItemInItsOwnCell) {
    UILoop& loop = OpenLoop(kVertical, 5, 5);
    loop.setItemsCount(23);
    // Rows 0 to 4 hold all 23 items.
    EXPECT_EQ(log.updated, Range(0, 22));
    EXPECT_EQ(content->sizeDelta().y, 5 * 60 - 10);
    const std::vector<SceneObject*> cells = log.updatedCells;
    log.Clear();
    loop.setItemsCount(23);
    EXPECT_EQ(log.updated, Range(0, 22));
    EXPECT_EQ(log.updatedCells, cells);
    EXPECT_TRUE(log.created.empty());
    loop.setItemsCount(-4);  // counts as none
    EXPECT_EQ(loop.ItemsCount(), 0);
    EXPECT_EQ(loop.shownCount(), 0);
}

TEST_F(UILoopTest, ScrollToGlobalIndexStopsAtTheEndOfTheContent) {
    UILoop& loop = OpenLoop(kVertical, 3, 2);
    loop.setItemsCount(20);  // 590 high in a view of 300: scrolls up to 290
    struct Case {
        int index;
        float y;
    };
    for (const Case& c : {Case{4, 120}, Case{18, 290}, Case{-3, -0.01f}, Case{0, -0.01f}}) {
        loop.ScrollToGlobalIndex(c.index);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.y) << c.index;
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.01f) << c.index;
    }
    EXPECT_EQ(loop.GetPosByGlobalIndex(-3), loop.GetPosByGlobalIndex(0));

    // A list shorter than its view stays at the start.
    loop.setItemsCount(4);
    loop.ScrollToGlobalIndex(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -0.01f);

    // The cells follow at the next frame.
    loop.setItemsCount(20);
    loop.ScrollToGlobalIndex(10);
    log.Clear();
    scene.Step();
    EXPECT_EQ(log.updated, Range(8, 15));
    EXPECT_EQ(loop.showIndexStart(), 8);  // 10 is in row 5, the view stops at 290: rows 4 to 7
}

TEST_F(UILoopTest, AFailingCallbackIsLoggedAndARebuildAskedForByOneWaitsForTheFill) {
    UILoop& loop = OpenLoop(kVertical, 3, 2);
    KestroTest::LogRecorder recorder;
    loop.onUpdate = UILoop::UILoopCallBack([&](int g, SceneObject* go) {
        log.updated.push_back(g);
        log.updatedCells.push_back(go);
        if (g == 2) throw std::runtime_error("cell 2 broke");
    });
    loop.setItemsCount(20);
    EXPECT_EQ(log.updated, Range(0, 7));  // the rest is still filled
    EXPECT_TRUE(recorder.Contains("onUpdate(2): cell 2 broke"));

    // A script that changes the count while a cell is being filled: the new count is shown once the fill
    // has ended, and every shown cell sits where its item belongs.
    bool changed = false;
    log.Clear();
    loop.onUpdate = UILoop::UILoopCallBack([&](int g, SceneObject* go) {
        log.updated.push_back(g);
        log.updatedCells.push_back(go);
        if (!changed) {
            changed = true;
            loop.setItemsCount(3);
        }
    });
    loop.UpdateAll();
    EXPECT_EQ(loop.ItemsCount(), 3);
    EXPECT_EQ(loop.shownCount(), 3);
    for (int g = 0; g < 3; ++g) {
        SceneObject* cell = loop.GetItemByGlobalIndex(g);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetComponent<RectTransform>()->anchoredPosition(), loop.GetPosByGlobalIndex(g));
    }
    EXPECT_EQ(loop.createdCount(), 8);
}

}  // namespace
