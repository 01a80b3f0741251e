#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "tests/tools/LogRecorder.h"
#include "tests/ui/LoopScrollRectFixture.h"

using namespace KestroEngine;
using LoopScrollTest::ListSpec;
using LoopScrollTest::LoopScrollFixture;

namespace {

using LoopScrollRectCellsTest = LoopScrollFixture;

TEST_F(LoopScrollRectCellsTest, CreationParksTheTemplateInAnInactivePool) {
    Open({.fields = {{"m_ItemsCount", 20}}});
    SceneObject* pool = list->poolHolder();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->name(), "_pool");
    EXPECT_FALSE(pool->activeSelf());
    EXPECT_EQ(pool->parentObject(), list->sceneObject());
    EXPECT_EQ(list->cellTemplate->parentObject(), pool);
    EXPECT_EQ(list->directionSign, -1);
    EXPECT_EQ(content->childCount(), 0);
    // An empty content lies above the view's bottom, so the first frame fills the view from item 0.
    scene.Step();
    ASSERT_GE(content->childCount(), 5);
    EXPECT_EQ(Names().front(), "0");
    ExpectConsistent(250);
}

TEST_F(LoopScrollRectCellsTest, RefillShowsOnlyExistingItemsAndFillsTheViewOnce) {
    Open({.fields = {{"m_ItemsCount", 3}}});
    list->RefillCells(0);
    EXPECT_EQ(Names(), Range(0, 3));
    EXPECT_EQ(created, (std::vector<int>{0, 0, 0}));  // the pool held none each time
    EXPECT_EQ(updated, (std::vector<int>{0, 1, 2}));
    scene.Step();
    ExpectConsistent(250);

    // More items: the shown cells are refreshed, and the view is filled on the next frame.
    updated.clear();
    list->setItemsCount(20);
    EXPECT_EQ(updated, (std::vector<int>{0, 1, 2}));
    scene.Step();
    EXPECT_EQ(Names(), Range(0, 5));
    ExpectConsistent(250);

    // A refill from item 40 of 100 puts it at the top, with the content back at 0.
    list->setItemsCount(100);
    list->RefillCells(40);
    scene.Step();
    EXPECT_EQ(list->itemTypeStart, 40);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    ExpectConsistent(250 + 40 * 100);

    // Offsets outside a finite list are clamped: no item below 0 is ever asked for.
    updated.clear();
    list->RefillCells(-7);
    EXPECT_EQ(updated.front(), 0);
    EXPECT_EQ(list->itemTypeStart, 0);
}

TEST_F(LoopScrollRectCellsTest, RefillFromEndShowsTheLastItemsAtTheBottom) {
    Open({.fields = {{"m_ItemsCount", 100}}});
    list->RefillCellsFromEnd(0);
    scene.Step();
    EXPECT_EQ(list->itemTypeEnd, 100);
    EXPECT_EQ(Names().back(), "99");
    const auto corners = Cell(content->childCount() - 1)->GetWorldCorners();
    EXPECT_NEAR(view->InverseTransformPoint(corners[0]).y, -250, 0.01f);
    // Three items before the end: the view ends with item 96.
    list->RefillCellsFromEnd(3);
    scene.Step();
    EXPECT_EQ(list->itemTypeEnd, 97);
}

TEST_F(LoopScrollRectCellsTest, AReversedListFillsFromItsEndTowardsTheStart) {
    Open({.fields = {{"m_ItemsCount", 20}, {"reverseDirection", true}}});
    list->RefillCells(0);
    EXPECT_EQ(list->itemTypeEnd, 20);
    EXPECT_EQ(updated, (std::vector<int>{19, 18, 17, 16, 15}));
    EXPECT_EQ(Names(), Range(15, 20));
}

TEST_F(LoopScrollRectCellsTest, GridListsWorkInWholeLines) {
    Open({.columns = 3, .fields = {{"m_ItemsCount", 10}}});
    list->RefillCells(0);
    scene.Step();
    EXPECT_EQ(list->contentConstraintCount(), 3);
    EXPECT_EQ(Names(), Range(0, 10));  // four lines of 100 in a view of 500: every item, the last line short
    // Not supported for grids.
    list->RefillCellsFromEnd(0);
    EXPECT_EQ(list->itemTypeStart, 0);
    // From item 2 there is no whole line before the first cell.
    list->RefillCells(2);
    EXPECT_FLOAT_EQ(list->NewItemAtStart(), 0);
    EXPECT_EQ(list->itemTypeStart, 2);
}

TEST_F(LoopScrollRectCellsTest, AFlexibleGridIsReportedAndTakenAsOnePerLine) {
    KestroTest::LogRecorder log;
    Open({.columns = 3, .fields = {{"m_ItemsCount", 10}}});
    content->sceneObject()->GetComponent<GridLayoutGroup>()->setConstraint(
        GridLayoutGroup::Constraint::Flexible);
    EXPECT_EQ(list->contentConstraintCount(), 3);
    EXPECT_TRUE(log.Has("[LoopScrollRect] Flexible not supported yet", LogType::Warning));
}

TEST_F(LoopScrollRectCellsTest, ALineTallerThanTheMarginWidensIt) {
    Open({.lineSize = 120, .fields = {{"m_ItemsCount", 10}}});
    EXPECT_FLOAT_EQ(list->threshold, 100);
    list->RefillCells(0);
    EXPECT_FLOAT_EQ(list->threshold, 132);
}

TEST_F(LoopScrollRectCellsTest, FewerItemsReleaseCellsToThePoolAndDestroyTheRest) {
    Open({.lineSize = 50, .fields = {{"m_ItemsCount", 10}}});
    list->RefillCells(0);
    ASSERT_EQ(content->childCount(), 10);
    ASSERT_EQ(list->pooledCount(), 0);
    updated.clear();
    list->setItemsCount(2);
    EXPECT_EQ(updated, (std::vector<int>{0, 1}));
    EXPECT_EQ(Names(), Range(0, 2));
    EXPECT_EQ(list->pooledCount(), 5);
    scene.Step();
    // The holder keeps the template and the five pooled cells, inactive; the other three are gone.
    ASSERT_EQ(list->poolHolder()->transform().childCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(list->poolHolder()->transform().GetChild(i)->sceneObject()->activeInHierarchy());

    // Pooled cells are reused before any new clone.
    created.clear();
    list->setItemsCount(10);
    list->RefillCells(0);
    EXPECT_EQ(created.size(), 5u);
}

// A count lowered below the first item shown: the list refills from items that exist, and neither the
// refresh nor a later drag towards the start names an item outside 0 .. ItemsCount - 1.
TEST_F(LoopScrollRectCellsTest, ACountBelowTheFirstShownItemRefillsFromItemsThatExist) {
    struct Case {
        const char* name;
        ListSpec spec;
        int refillFrom;
    };
    const Case cases[] = {
        {"list", {.fields = {{"m_ItemsCount", 100}, {"m_Inertia", false}}}, 50},
        {"reversed",
         {.fromBottom = true,
          .fields = {{"m_ItemsCount", 100}, {"m_Inertia", false}, {"reverseDirection", true}}},
         50},
        {"grid", {.columns = 3, .fields = {{"m_ItemsCount", 100}, {"m_Inertia", false}}}, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.spec, c.name);
        list->RefillCells(c.refillFrom);
        scene.Step();
        updated.clear();
        list->setItemsCount(10);
        scene.Step();
        EXPECT_EQ(list->itemTypeEnd, 10);  // the last items are shown
        Drag({640, 200}, {0, -300});
        scene.Step(10);
        ASSERT_FALSE(updated.empty());
        for (int item : updated) {
            EXPECT_GE(item, 0);
            EXPECT_LT(item, 10);
        }
        ASSERT_GT(content->childCount(), 0);
        EXPECT_EQ(Names(), Range(list->itemTypeStart, list->itemTypeEnd));
        EXPECT_GE(list->itemTypeStart, 0);
        EXPECT_LE(list->itemTypeEnd, 10);
        UIManager::Hide(c.name);
    }
}

TEST_F(LoopScrollRectCellsTest, ClearingLeavesNoCellAndNoItems) {
    Open({.fields = {{"m_ItemsCount", 30}}});
    list->RefillCells(5);
    scene.Step();
    list->ClearCells();
    EXPECT_EQ(content->childCount(), 0);
    EXPECT_EQ(list->ItemsCount(), 0);
    EXPECT_EQ(list->itemTypeStart, 0);
    EXPECT_EQ(list->itemTypeEnd, 0);
    scene.Step(3);
    EXPECT_EQ(content->childCount(), 0);
}

TEST_F(LoopScrollRectCellsTest, AnEndlessListKeepsItsCellsOnRefresh) {
    Open({.fields = {{"m_ItemsCount", -1}}});
    list->RefillCells(0);
    scene.Step();
    const auto shown = Names();
    ASSERT_FALSE(shown.empty());
    updated.clear();
    list->RefreshCells();
    EXPECT_EQ(Names(), shown);
    EXPECT_EQ(updated.size(), shown.size());
}

TEST_F(LoopScrollRectCellsTest, ItemIndexIsReadFromTheCellName) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"17", 17},  {"0", 0}, {"-3", -3},         {"Cell", -1},
                          {"12a", -1}, {"", -1}, {"99999999999", -1}};
    auto object = SceneObject::Create("x");
    for (const Case& c : cases) {
        object->setName(c.name);
        EXPECT_EQ(LoopScrollRect::GetItemGlobalIndex(object.get()), c.index) << c.name;
    }
    EXPECT_EQ(LoopScrollRect::GetItemGlobalIndex(nullptr), -1);
}

TEST_F(LoopScrollRectCellsTest, WithoutATemplateTheListStaysEmpty) {
    KestroTest::LogRecorder log;
    ListSpec spec{.fields = {{"m_ItemsCount", 10}}};
    nlohmann::json children = LoopScrollTest::ListChildren(spec);
    children[0]["components"][2]["fields"]["cellTemplate"] = nullptr;
    scene.WriteBuiltinWindow("Lists", {.children = children});
    (void)UIManager::ShowAsync("Lists");
    auto* loop =
        UIManager::Find("Lists")->transform()->Find("List")->sceneObject()->GetComponent<LoopScrollRect>();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(log.Contains("[LoopScrollRect] need cell template"));
    loop->RefillCells(0);
    scene.Step(2);
    EXPECT_EQ(loop->content()->childCount(), 0);
}

}  // namespace
