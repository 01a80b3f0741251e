#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/LoopListFixture.h"
#include "ui/UILoopPage.h"

using namespace KestroEngine;
using LoopListTest::ListWindow;

namespace {

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

// Pages of 2 rows x 3 columns of 100 x 50 cells with gaps of 10: a page is 320 x 110, and page origins lie
// 330 apart in a horizontal list (120 in a vertical one).
nlohmann::json PageFields(int direction, int pages) {
    return {{"m_cell", {{"ref", "Cell"}, {"component", "RectTransform"}}},
            {"m_cellGap", {10, 10}},
            {"m_row", 2},
            {"m_column", 3},
            {"m_direction", direction},
            {"m_pageCount", pages}};
}

struct UILoopPageTest : LoopListTest::ListFixture<UILoopPage> {
    UILoopPage& OpenPages(int direction, int pages) {
        UILoopPage& page = Open({.listType = "UILoopPage", .listFields = PageFields(direction, pages)});
        scene.Step();
        return page;
    }
    // Steps until the content rests (no more than the snapping tolerance from where it was).
    void Settle() {
        Vector2 last = content->anchoredPosition();
        for (int i = 0; i < 600; ++i) {
            scene.Step();
            const Vector2 now = content->anchoredPosition();
            if (std::fabs(now.x - last.x) < 1e-4f && std::fabs(now.y - last.y) < 1e-4f) return;
            last = now;
        }
        ADD_FAILURE() << "the content never came to rest";
    }
    // Presses at the view's centre, moves the pointer by dx in 10-pixel steps, one frame each, and returns
    // the content's x just before the release (which happens without further movement).
    float DragBy(float dx) {
        const Vector2 from{640, 360};
        Input::InjectMouseMove(from);
        Input::InjectMouseButton(0, true);
        scene.Step();
        const int steps = std::max(1, int(std::fabs(dx) / 10));
        for (int i = 1; i <= steps; ++i) {
            Input::InjectMouseMove(from + Vector2(dx * float(i) / float(steps), 0));
            scene.Step();
        }
        EXPECT_TRUE(list->isDragging());
        const float atRelease = content->anchoredPosition().x;
        Input::InjectMouseButton(0, false);
        scene.Step();
        EXPECT_FALSE(list->isDragging());
        return atRelease;
    }
};

TEST_F(UILoopPageTest, ItemsRunInReadingOrderPageByPage) {
    UILoopPage& page = OpenPages(kHorizontal, 2);
    EXPECT_EQ(page.itemCount(), 12);
    EXPECT_EQ(page.GlobalIndexToRowColumn(4),
              (UILoopPage::RowColumn{1, 1}));  // page 0, second row and column
    EXPECT_EQ(page.GlobalIndexToRowColumn(7),
              (UILoopPage::RowColumn{4, 0}));  // page 1, first row, second column
    EXPECT_EQ(page.GetPosByGlobalIndex(7), Vector2(50 + 4 * 110, -25));
    EXPECT_EQ(page.GetPosByGlobalIndex(-3), page.GetPosByGlobalIndex(0));
    for (int direction : {kHorizontal, kVertical}) {
        page.m_direction = UILoopPage::Direction(direction);
        for (int g = 0; g < page.itemCount(); ++g) {
            const UILoopPage::RowColumn at = page.GlobalIndexToRowColumn(g);
            EXPECT_EQ(page.RowColumnToGlobalIndex(at.row, at.column), g) << direction << ":" << g;
        }
    }
    page.m_direction = UILoopPage::Direction::Vertical;
    EXPECT_EQ(page.GlobalIndexToRowColumn(10), (UILoopPage::RowColumn{3, 1}));  // page 1, second row
}

TEST_F(UILoopPageTest, CreationConfiguresTheScrollViewAndShowsPageZero) {
    UILoopPage& page = OpenPages(kHorizontal, 2);
    EXPECT_EQ(view->movementType(), MovementType::Unrestricted);
    EXPECT_FALSE(view->inertia());
    EXPECT_TRUE(view->horizontal());
    EXPECT_FALSE(view->vertical());
    // The view is one page; the content all pages side by side.
    EXPECT_EQ(view->rectTransform()->rect().size(), Vector2(320, 110));
    EXPECT_EQ(content->sizeDelta(), Vector2(650, 110));
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.01f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -0.01f);
    // Lines 0 to 3 (one page and one column), filled row by row: line 3 is page 1's first column.
    EXPECT_EQ(page.shownIndexes(), (std::vector<int>{0, 1, 2, 6, 3, 4, 5, 9}));
    EXPECT_EQ(log.created, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(log.updated, page.shownIndexes());
    // At rest on page 0: snapping writes nothing.
    scene.Step(5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.01f);
}

TEST_F(UILoopPageTest, TurningAPageRecyclesTheLinesThatLeft) {
    UILoopPage& page = OpenPages(kHorizontal, 2);
    SceneObject* cellOf6 = page.GetItemByGlobalIndex(6);
    log.Clear();
    page.ScrollToPage(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -330.0f);
    scene.Step();
    // Lines 3 to 6; line 6 is past the last page. 6 and 9 keep their cells.
    EXPECT_EQ(page.shownIndexes(), (std::vector<int>{6, 9, 7, 8, 10, 11}));
    EXPECT_EQ(log.updated, (std::vector<int>{7, 8, 10, 11}));
    EXPECT_TRUE(log.created.empty());
    EXPECT_EQ(page.GetItemByGlobalIndex(6), cellOf6);
    EXPECT_EQ(page.GetItemGlobalIndex(cellOf6), 6);
    EXPECT_EQ(page.GetItemByGlobalIndex(0), nullptr);
    EXPECT_EQ(page.GetItemGlobalIndex(Template()), -1);
    EXPECT_EQ(page.currentPageIndex(), 1);
}

TEST_F(UILoopPageTest, ScrollToGlobalIndexAndPageCountAreLimited) {
    UILoopPage& page = OpenPages(kHorizontal, 2);
    page.ScrollToGlobalIndex(13);  // page 2 of two pages: the last one
    EXPECT_EQ(page.currentPageIndex(), 1);
    page.setPageCount(3);
    page.ScrollToGlobalIndex(13);
    EXPECT_EQ(page.currentPageIndex(), 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -660.0f);
    for (int count : {0, -3}) {
        page.setPageCount(count);
        EXPECT_EQ(page.pageCount(), 1) << count;
        EXPECT_EQ(page.itemCount(), 6);
    }
    // Fewer pages: the content is pulled back to the last one.
    Settle();
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.011f);
    for (int g : page.shownIndexes()) EXPECT_LT(g, 6);
}

TEST_F(UILoopPageTest, VerticalPagesFollowDownwards) {
    UILoopPage& page = OpenPages(kVertical, 3);
    EXPECT_TRUE(view->vertical());
    EXPECT_FALSE(view->horizontal());
    EXPECT_EQ(content->sizeDelta(), Vector2(320, 3 * 110 + 2 * 10));
    EXPECT_FLOAT_EQ(page.pageGap(), 120.0f);
    page.ScrollToGlobalIndex(8);  // page 1
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 120.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.01f);
    // Half-way past page 1 with no drag: back to page 1.
    content->setAnchoredPosition({0.01f, 150});
    Settle();
    EXPECT_NEAR(content->anchoredPosition().y, 120.0f, 0.011f);
    EXPECT_EQ(page.currentPageIndex(), 1);
}

// Releases decide the page from the content's distance to the nearest page and the drag's direction. The
// pointer moves by dx; the drag starts 10 pixels in, so the content moves by a little less.
TEST_F(UILoopPageTest, ReleasingADragSnapsToThePageTheDistanceAndDirectionChoose) {
    struct Case {
        const char* what;
        int startPage;
        float dx;
        float minPast, maxPast;  // the content's distance past the start page at release, in pages
        int page;
    };
    const Case cases[] = {
        {"0.15 page on from page 0 snaps back", 0, -60, 0.1f, 0.2f, 0},
        {"0.25 page on from page 0 turns to page 1", 0, -95, 0.2f, 0.3f, 1},
        {"0.4 page back from page 1 turns to page 0", 1, 142, 0.35f, 0.45f, 0},
        {"0.15 page back from page 1 snaps to page 1", 1, 60, 0.1f, 0.2f, 1},
        {"0.25 past page 0 with the drag going back stays on page 0", 1, 257, 0.7f, 0.8f, 0},
    };
    UILoopPage& page = OpenPages(kHorizontal, 2);
    for (const Case& c : cases) {
        page.ScrollToPage(c.startPage);
        Settle();
        const float start = content->anchoredPosition().x;
        const float past = std::fabs(DragBy(c.dx) - start) / page.pageGap();
        EXPECT_GT(past, c.minPast) << c.what;
        EXPECT_LT(past, c.maxPast) << c.what;
        Settle();
        EXPECT_EQ(page.currentPageIndex(), c.page) << c.what;
        EXPECT_NEAR(content->anchoredPosition().x, -330.0f * float(c.page), 0.011f) << c.what;
    }
}

TEST_F(UILoopPageTest, DraggingBeforeTheFirstPageMeetsTheRubberBand) {
    UILoopPage& page = OpenPages(kHorizontal, 2);
    const float atRelease = DragBy(100);
    EXPECT_GT(atRelease, 1.0f);
    EXPECT_LT(atRelease, 80.0f);  // less than the 90 pixels an unrestricted drag would move it
    EXPECT_EQ(view->movementType(), MovementType::Unrestricted);
    Settle();
    EXPECT_EQ(page.currentPageIndex(), 0);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.011f);
}

}  // namespace
