#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Scrollbar.h"
#include "tests/ui/LoopScrollRectFixture.h"

using namespace KestroEngine;
using LoopScrollTest::ListSpec;
using LoopScrollTest::LoopScrollFixture;

namespace {

using LoopScrollRectMotionTest = LoopScrollFixture;

const nlohmann::json kNoInertia = {{"m_ItemsCount", 100}, {"m_Inertia", false}};

TEST_F(LoopScrollRectMotionTest, DraggingRecyclesAtBothEndsAndCellsStayUnderThePointer) {
    Open({.fields = kNoInertia});
    list->RefillCells(0);
    scene.Step();
    // Up four times by 300: the content follows the pointer while lines come in below and leave above.
    float scrolled = 0;
    for (int drag = 0; drag < 4; ++drag) {
        Drag({640, 150}, {0, 300});
        scrolled += 300;
        ExpectConsistent(250 + scrolled);
        ExpectCovered();
        // Within the view and its margin: at most the lines of 500 + 2 x 100, plus one partly shown.
        EXPECT_LE(content->childCount(), 8);
    }
    EXPECT_GT(list->itemTypeStart, 9);
    // Cells are reused: the clones made are those shown at once plus what the pool cannot hold.
    EXPECT_LE(created.size(), 10u);
    EXPECT_LE(list->pooledCount(), 5);

    // And back down to the start, the first lines coming back at the top.
    for (int drag = 0; drag < 4; ++drag) {
        Drag({640, 600}, {0, -300});
        scrolled -= 300;
        ExpectConsistent(250 + scrolled);
    }
    EXPECT_EQ(Names().front(), "0");
}

TEST_F(LoopScrollRectMotionTest, AHorizontalListRecyclesAlongX) {
    Open({.vertical = false, .viewWidth = 500, .viewHeight = 200, .fields = kNoInertia});
    list->RefillCells(0);
    scene.Step();
    EXPECT_EQ(list->directionSign, 1);
    ExpectConsistent(-250, 100, false);
    Drag({850, 360}, {-400, 0});
    ExpectConsistent(-650, 100, false);
    EXPECT_GT(list->itemTypeStart, 0);
    Drag({500, 360}, {250, 0});
    ExpectConsistent(-400, 100, false);
}

TEST_F(LoopScrollRectMotionTest, DraggingPastTheStartStretchesAndSpringsBack) {
    Open({.fields = {{"m_ItemsCount", 100}}});
    list->RefillCells(0);
    scene.Step();
    // 100 past the start of a 500 high view shows (1 - 1 / (100 * 0.55 / 500 + 1)) * 500.
    Drag({640, 400}, {0, -100}, 10, false);
    EXPECT_NEAR(content->anchoredPosition().y, -(1 - 1 / (100 * 0.55f / 500 + 1)) * 500, 0.05f);
    EXPECT_TRUE(list->dragging());
    EXPECT_EQ(Names().front(), "0");

    Input::InjectMouseButton(0, false);
    float last = content->anchoredPosition().y;
    for (int frame = 0; frame < 15; ++frame) {
        scene.Step();
        const float y = content->anchoredPosition().y;
        EXPECT_GE(y, last - 0.001f);  // critically damped: no overshoot
        EXPECT_LE(y, 0.001f);
        last = y;
    }
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1.0f);  // about five spring times
    scene.Step(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
    ExpectConsistent(250);
}

// A grid whose first cell is not the start of a line cannot add a line before it: its start edge holds
// like that of a grid shown from item 0.
TEST_F(LoopScrollRectMotionTest, AGridSpringsBackAtItsStartWhetherOrNotItBeginsALine) {
    for (const int first : {0, 2}) {
        SCOPED_TRACE(first);
        const std::string name = "Grid" + std::to_string(first);
        Open({.columns = 3, .fields = {{"m_ItemsCount", 100}}}, name);
        list->RefillCells(first);
        scene.Step();
        ASSERT_EQ(Names(), Range(first, first + 15));  // five lines fill the 500 high view
        Drag({640, 400}, {0, -100});
        scene.Step(60);
        EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
        EXPECT_EQ(Names(), Range(first, first + 15));
        EXPECT_NEAR(Edge(0), 250, 0.05f);
        UIManager::Hide(name);
    }
}

// Items run from the content's end towards its start: the last item sits at the bottom, earlier ones come
// in at the top as the list is dragged down, and the end springs back.
TEST_F(LoopScrollRectMotionTest, AReversedListScrollsTowardsItsFirstItemsAndSpringsBackAtItsEnd) {
    Open({.fromBottom = true,
          .fields = {{"m_ItemsCount", 100}, {"m_Inertia", false}, {"reverseDirection", true}}});
    list->RefillCells(0);
    scene.Step();
    EXPECT_EQ(Names().back(), "99");
    float item0 = -150 + 99 * 100;  // item 99 ends at the view's bottom
    ExpectConsistent(item0);
    for (int drag = 0; drag < 3; ++drag) {
        Drag({640, 600}, {0, -300});
        item0 -= 300;
        ExpectConsistent(item0);
        ExpectCovered();
        EXPECT_LE(content->childCount(), 8);
    }
    EXPECT_LT(list->itemTypeStart, 90);
    EXPECT_LT(list->itemTypeEnd, 100);

    // Back up past the end: the last item comes back and the list springs back to end at the bottom.
    for (int drag = 0; drag < 4; ++drag) Drag({640, 150}, {0, 300});
    scene.Step(60);
    EXPECT_EQ(Names().back(), "99");
    ExpectConsistent(-150 + 99 * 100);
}

TEST_F(LoopScrollRectMotionTest, InertiaDeceleratesGlidesAndStops) {
    Open({.fields = {{"m_ItemsCount", 100}}});
    list->RefillCells(40);
    scene.Step();
    const float top0 = TopOfItem0();
    list->setVelocity({0, 1000});
    // The glide each frame of 1/30 s: velocity times 0.135 to the power dt, stopped below 1.
    double expected = 0, v = 1000;
    const double dt = scene.harness().frameSeconds();
    for (int frame = 0; frame < 30; ++frame) {
        scene.Step();
        v *= std::pow(0.135, dt);
        expected += v * dt;
    }
    EXPECT_NEAR(list->velocity().y, 135, 1.0f);
    ASSERT_TRUE(scene.harness().StepUntil([&] { return list->velocity() == Vector2::zero(); }, 600));
    while (v >= 1) {
        v *= std::pow(0.135, dt);
        if (v >= 1) expected += v * dt;
    }
    EXPECT_NEAR(TopOfItem0(), top0 + float(expected), 1.0f);
    ExpectConsistent(TopOfItem0());
    ExpectCovered();
}

// The wheel turned towards the start of a list showing its first item.
float WheelPastTheStart(LoopScrollFixture& f, int movementType) {
    f.Open({.fields = {{"m_ItemsCount", 100}, {"m_MovementType", movementType}}});
    f.list->RefillCells(0);
    f.scene.Step();
    Input::InjectMouseMove({640, 360});
    Input::InjectScroll({0, 30});
    f.scene.Step();
    Input::InjectScroll({0, 0});
    return f.content->anchoredPosition().y;
}

TEST_F(LoopScrollRectMotionTest, AClampedListStopsTheWheelAtItsStart) {
    EXPECT_NEAR(WheelPastTheStart(*this, 2), 0, 0.001f);
}

TEST_F(LoopScrollRectMotionTest, AnUnrestrictedListFollowsTheWheelPastItsStart) {
    EXPECT_FLOAT_EQ(WheelPastTheStart(*this, 0), -30);
    scene.Step(10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -30);
}

// In the middle of a clamped list the cells shown end at the view, yet items lie beyond: the wheel, here
// turned sideways, still scrolls towards them.
TEST_F(LoopScrollRectMotionTest, AVerticalListTakesAHorizontalWheelAsVertical) {
    Open({.fields = {{"m_ItemsCount", 100}, {"m_MovementType", 2}, {"m_Inertia", false}}});
    list->RefillCells(40);
    scene.Step();
    Input::InjectMouseMove({640, 360});
    Input::InjectScroll({-30, 0});
    scene.Step();
    Input::InjectScroll({0, 0});
    scene.Step();
    ExpectConsistent(250 + 40 * 100 - 30);
    ExpectCovered();
}

TEST_F(LoopScrollRectMotionTest, TheScrollBarFollowsAndDrivesTheList) {
    Open({.viewHeight = 300, .bar = true, .fields = {{"m_ItemsCount", 10}}});
    std::vector<Vector2> reported;
    list->onValueChanged().AddListener([&](Vector2 v) { reported.push_back(v); });
    auto* bar = window->transform()->Find("Bar")->sceneObject()->GetComponent<Scrollbar>();
    list->RefillCells(0);
    scene.Step();
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
    EXPECT_NEAR(bar->size(), 0.3f, 1e-4f);  // 300 of the 3 shown items' 300, times 3 of 10
    EXPECT_FLOAT_EQ(bar->value(), 0);

    list->setVerticalNormalizedPosition(1);
    scene.Step();
    EXPECT_EQ(Names().back(), "9");
    EXPECT_NEAR(Edge(content->childCount() - 1) - 100, -150, 0.05f);  // the last item ends at the bottom
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 1, 1e-4f);

    // Moving the bar moves the list.
    bar->setValue(0);
    scene.Step();
    EXPECT_EQ(Names().front(), "0");
    EXPECT_NEAR(Edge(0), 150, 0.05f);
}

TEST_F(LoopScrollRectMotionTest, AnAutoHidingBarShowsOnlyWhileTheContentIsLarger) {
    Open({.viewHeight = 250, .bar = true, .barVisibility = 1, .fields = {{"m_ItemsCount", 2}}});
    SceneObject* bar = window->transform()->Find("Bar")->sceneObject();
    list->RefillCells(0);
    scene.Step(2);
    EXPECT_FALSE(bar->activeSelf());
    list->setItemsCount(10);
    scene.Step(2);
    EXPECT_TRUE(bar->activeSelf());
}

TEST_F(LoopScrollRectMotionTest, WithoutItemsThePositionIsTheMiddleAndTheBarIsFull) {
    Open({.bar = true, .fields = {{"m_ItemsCount", 0}}});
    auto* bar = window->transform()->Find("Bar")->sceneObject()->GetComponent<Scrollbar>();
    list->RefillCells(0);
    scene.Step();
    EXPECT_EQ(content->childCount(), 0);
    EXPECT_EQ(list->normalizedPosition(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(bar->size(), 1);
    // Writing a position without items changes nothing.
    list->setNormalizedPosition({1, 1});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    // Drags and the wheel are harmless.
    Drag({640, 300}, {0, 100});
    Input::InjectScroll({0, -30});
    scene.Step(5);
    Input::InjectScroll({0, 0});
    EXPECT_EQ(content->childCount(), 0);
}

}  // namespace
