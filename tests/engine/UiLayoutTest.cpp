/*
 * Builds small layout trees, lets the harness run a frame, and compares the resulting rectangles
 * with sizes worked out by hand. Horizontal rows are driven by a table of cases; a fitted column
 * and a grid have tests of their own. The last test counts layout passes to see how marks made
 * during a pass are treated. Changes to children or group settings take effect at the next step,
 * so each test steps before it measures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

// The cast is unchecked, so the object must have a RectTransform as its transform.
RectTransform& RT(const Ref<SceneObject>& o) {
    return static_cast<RectTransform&>(o->transform());
}

// What a child asks for. With a flexibleWidth of -1 it claims no surplus, though a group that
// forces expansion still gives it a share.
struct Child {
    float minWidth, preferredWidth, flexibleWidth;
};

// The three vectors run in parallel, one entry per child. For the short row, 140 less 20 padding
// and 10 spacing leaves 110. The minimums add up to 40 and the preferred widths to 200, so each
// child goes (110 - 40) / 160 = 0.4375 of the way from 20 to 100, which is 55. In the flexible
// case 400 - 30 - 50 leaves 320 for the second child.
struct RowCase {
    const char* name;
    float width;
    bool forceExpand;
    std::vector<Child> children;
    std::vector<float> widths;
    std::vector<float> lefts;
};

// A row 100 high with padding 10 left and right and spacing 10.
const RowCase kRows[] = {
    {"preferred sizes with surplus left aligned",
     400,
     false,
     {{0, 50, -1}, {0, 100, -1}, {0, 50, -1}},
     {50, 100, 50},
     {10, 70, 180}},
    {"surplus shared when forced to expand",
     400,
     true,
     {{0, 50, -1}, {0, 100, -1}, {0, 50, -1}},
     {50 + 160 / 3.0f, 100 + 160 / 3.0f, 50 + 160 / 3.0f},
     {10, 10 + (50 + 160 / 3.0f) + 10, 10 + (50 + 160 / 3.0f) + 10 + (100 + 160 / 3.0f) + 10}},
    {"flexible child takes the surplus", 400, false, {{0, 50, -1}, {0, 50, 1}}, {50, 320}, {10, 70}},
    {"short row lerps from min to preferred", 140, false, {{20, 100, -1}, {20, 100, -1}}, {55, 55}, {10, 75}},
};

class HorizontalRows : public ::testing::TestWithParam<RowCase> {
protected:
    KestroTest::UiScene ui;
};

TEST_P(HorizontalRows, ChildSizesAndPositions) {
    const RowCase& c = GetParam();
    auto row = ui.Add("row", nullptr, {0, 0}, {c.width, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // Left and right come first, then top and bottom; the 5 at the top returns in the last check
    // of the loop.
    group->setPadding({10, 10, 5, 5});
    group->setSpacing(10);
    group->setChildForceExpandWidth(c.forceExpand);
    // Keeps the children at their preferred height of 30 instead of stretching them over the 90
    // left inside the padding.
    group->setChildForceExpandHeight(false);
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.children.size(); ++i) {
        auto o = ui.Add("c" + std::to_string(i), &row->transform(), {0, 0}, {10, 10});
        auto* e = o->AddComponent<LayoutElement>();
        e->setMinWidth(c.children[i].minWidth);
        e->setPreferredWidth(c.children[i].preferredWidth);
        e->setFlexibleWidth(c.children[i].flexibleWidth);
        e->setPreferredHeight(30);
        children.push_back(&RT(o));
    }
    ui.harness().Step();
    for (size_t i = 0; i < children.size(); ++i) {
        const Rect r = children[i]->rect();
        EXPECT_NEAR(r.width, c.widths[i], 1e-3f) << i;
        EXPECT_NEAR(r.height, 30, 1e-3f) << i;
        // Left edge from the row's left edge.
        const float left = children[i]->localPosition().x + r.xMin() - RT(row).rect().xMin();
        EXPECT_NEAR(left, c.lefts[i], 1e-3f) << i;
        // The top edge sits just below the top padding, so the children are aligned to the top of
        // the row.
        EXPECT_NEAR(children[i]->localPosition().y + r.yMax(), RT(row).rect().yMax() - 5, 1e-3f) << i;
    }
}

// Test names cannot contain spaces, so the case's description is turned into one with underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HorizontalRows, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string n = info.param.name;
    for (auto& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST(VerticalLayout, ContentSizeFitterTakesTheColumnsPreferredHeight) {
    KestroTest::UiScene ui;
    auto column = ui.Add("column", nullptr, {0, 0}, {200, 10});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->setSpacing(4);
    group->setPadding({0, 0, 6, 6});
    group->setChildForceExpandHeight(false);
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    // Makes the column set its own height from the group's preferred height, replacing the 10 it
    // was created with.
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        auto o = ui.Add("t" + std::to_string(i), &column->transform(), {0, 0}, {10, 10});
        auto* text = o->AddComponent<Text>();
        text->setFontSize(20);
        text->setText(i == 1 ? "two\nlines" : "one");
    }
    ui.harness().Step();
    // Lines are 1.2 × 20 high: 24, 48, 24, with two gaps of 4 and padding of 12.
    EXPECT_NEAR(RT(column).rect().height, 24 + 48 + 24 + 8 + 12, 1e-3f);
    // The same sum as above, now asked of the layout system directly instead of read from the
    // fitted rectangle.
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(RT(column)), 116, 1e-3f);
    // A new child relays out the column on the next frame.
    auto extra = ui.Add("extra", &column->transform(), {0, 0}, {10, 10});
    extra->AddComponent<LayoutElement>()->setPreferredHeight(50);
    ui.harness().Step();
    // The added child brings its own 50 and one more gap of 4.
    EXPECT_NEAR(RT(column).rect().height, 116 + 4 + 50, 1e-3f);
}

TEST(GridLayout, FixedColumnsFromEachCorner) {
    KestroTest::UiScene ui;
    auto grid = ui.Add("grid", nullptr, {0, 0}, {400, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->setCellSize({50, 40});
    g->setSpacing({5, 5});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    std::vector<RectTransform*> cells;
    // Seven cells in three columns need three rows, the last with a single cell. Their 1 by 1 size
    // is replaced by the cell size.
    for (int i = 0; i < 7; ++i)
        cells.push_back(&RT(ui.Add("cell" + std::to_string(i), &grid->transform(), {0, 0}, {1, 1})));
    ui.harness().Step();
    // Cell 4 is row 1, column 1: 55 right and 45 down from the top-left corner.
    EXPECT_TRUE(ApproxEqual(cells[4]->anchoredPosition(), {55 + 25, -45 - 20}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(cells[4]->sizeDelta(), {50, 40}, 1e-3f));
    // Three rows and the two gaps between them make 130. The grid's own height of 300 plays no
    // part.
    EXPECT_NEAR(g->preferredHeight(), 3 * 40 + 2 * 5, 1e-3f);
    // Only the order of filling changes. The block stays at the top left, so cell 0 lands in
    // column 2, row 2: 2 × 55 = 110 across and 2 × 45 = 90 down, plus half a cell to its centre.
    g->setStartCorner(GridLayoutGroup::Corner::LowerRight);
    ui.harness().Step();
    // From the lower right, cell 0 takes the last place of the 3 × 3 block.
    EXPECT_TRUE(ApproxEqual(cells[0]->anchoredPosition(), {110 + 25, -90 - 20}, 1e-3f));
    g->setConstraintCount(0);  // refused: at least one column
    EXPECT_EQ(g->constraintCount(), 1);
}

// A controller that marks its own layout again while the layout pass runs.
class Remarker : public UIBehaviour, public ILayoutController {
public:
    // Goes up once per horizontal layout call, which makes it a count of the passes that reached
    // this object.
    int passes = 0;
    void SetLayoutHorizontal() override {
        ++passes;
        LayoutRebuilder::MarkLayoutForRebuild(*rectTransform());
    }
    void SetLayoutVertical() override {}
};

TEST(LayoutRebuild, MarksDuringThePassAreDropped) {
    KestroTest::UiScene ui;
    auto o = ui.Add("o", nullptr, {0, 0}, {10, 10});
    auto* r = o->AddComponent<Remarker>();
    LayoutRebuilder::MarkLayoutForRebuild(RT(o));
    ui.harness().Step();
    // The mark made inside SetLayoutHorizontal did not cause a second round in the same frame.
    EXPECT_EQ(r->passes, 1);
    // Had that mark been kept for later, these frames would raise the count.
    ui.harness().Step(3);
    EXPECT_EQ(r->passes, 1);
    // The immediate rebuild runs at once, whatever is queued.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(o));
    EXPECT_EQ(r->passes, 2);
    // The flag must be down again after an immediate rebuild; otherwise later marks would be taken
    // for marks made during a pass.
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingLayout());
}

}  // namespace
