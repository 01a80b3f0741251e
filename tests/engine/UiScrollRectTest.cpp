/*
 * Drives a vertical scroll view through frames of simulated time and input, and checks gliding,
 * elastic dragging, clamping and the link to a scrollbar, then tests the underlying motion
 * functions directly. The content's anchored y is the scroll distance: 0 at the top and 1000 - 200
 * = 800 at the bottom, while the normalized position runs the other way, from 1 down to 0. Input
 * and velocity take effect when the harness steps, whereas setting a position or the scrollbar
 * value is checked at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

// A 200 × 200 vertical scroll view at the screen centre over content 1000 high hanging from its top.
class ScrollView : public ::testing::Test {
protected:
    void SetUp() override {
        auto view = ui.AddImage("view", nullptr, {0, 0}, {200, 200});
        scroll = view->AddComponent<ScrollRect>();
        auto contentObject = ui.Add("content", &view->transform(), {0, 0}, {0, 1000});
        content = static_cast<RectTransform*>(&contentObject->transform());
        // Anchors and pivot on the top edge make anchored y grow as the list scrolls up, and
        // stretch the width to the view.
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(Ref<RectTransform>(content));
        scroll->setHorizontal(false);
        // Attached before the step below, so a change raised by that step is counted too.
        scroll->onValueChanged().AddListener([this](Vector2 v) { lastValue = v, ++changes; });
        ui.harness().Step();
    }

    KestroTest::UiScene ui;
    // Both pointers are non-owning; the objects stay alive in the scene after SetUp drops its
    // references.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Vector2 lastValue;
    int changes = 0;
};

TEST_F(ScrollView, InertiaDeceleratesByTheRatePerSecond) {
    scroll->setVelocity({0, 1000});
    ui.harness().StepSeconds(1.0);
    // 0.135 of the velocity is left after a second of gliding.
    EXPECT_NEAR(scroll->velocity().y, 135, 6);
    const float travelled = content->anchoredPosition().y;
    // The integral of 1000 × 0.135^t over one second, about 432 units. The tolerance absorbs the
    // error of moving in whole frames. The full glide would cover about 499 units, short of the
    // 800 available, so no edge interferes.
    EXPECT_NEAR(travelled, 1000 * (1 - 0.135f) / std::log(1 / 0.135f), 20);
    EXPECT_GT(changes, 0);
    EXPECT_LT(lastValue.y, 1.0f);
    // It stops once below one unit per second.
    ui.harness().StepSeconds(3.0);
    // 1000 × 0.135^t falls below 1 after about 3.45 seconds, and 4 have passed.
    EXPECT_EQ(scroll->velocity().y, 0);
    const float stopped = content->anchoredPosition().y;
    ui.harness().Step(5);
    // Exact comparison: a stopped list must not creep at all.
    EXPECT_EQ(content->anchoredPosition().y, stopped);
}

TEST_F(ScrollView, ElasticDragResistsAndSpringsBack) {
    const Vector2 centre = KestroTest::UiScene::Screen({0, 0});
    ui.Press(centre);
    // The drag starts once past the 10-pixel threshold, from where the pointer is then.
    ui.MoveMouse(centre + Vector2{0, -10});
    // The first move uses up the threshold, so just these 100 pixels count as the drag.
    ui.MoveMouse(centre + Vector2{0, -110});
    ASSERT_TRUE(scroll->dragging());
    // 100 units past the start of a view 200 high shows only (1 - 1 / (100 × 0.55 / 200 + 1)) × 200.
    const float shown = (1 - 1 / (100 * 0.55f / 200 + 1)) * 200;
    // 100 × 0.55 / 200 = 0.275, and (1 - 1 / 1.275) × 200 is about 43.1, negative because the
    // content is pulled down past its top.
    EXPECT_NEAR(content->anchoredPosition().y, -shown, 1e-2f);
    ui.Release(centre + Vector2{0, -110});
    EXPECT_FALSE(scroll->dragging());
    ui.harness().Step(2);
    EXPECT_LT(content->anchoredPosition().y, -1);  // springing, not jumping
    ui.harness().StepSeconds(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollView, ClampedStopsAtTheEdgesAndNormalizedPositionsMove) {
    scroll->setMovementType(MovementType::Clamped);
    // Without inertia no leftover glide can add to the positions checked below.
    scroll->setInertia(false);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    scroll->setVerticalNormalizedPosition(0.5f);
    // Half of the 800 unit range, not half of the content height.
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);

    // The wheel cannot push a clamped list past its end.
    scroll->setVerticalNormalizedPosition(0);
    // The wheel goes to what lies under the pointer, so it has to be over the view first.
    Input::InjectMouseMove(KestroTest::UiScene::Screen({0, 0}));
    Input::InjectScroll({0, -500});
    ui.harness().Step();
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    Input::InjectScroll({0, 300});
    ui.harness().Step();
    // One wheel unit moves the content one unit: 800 - 300 = 500.
    EXPECT_NEAR(content->anchoredPosition().y, 500, 1e-3f);
}

TEST_F(ScrollView, ScrollbarFollowsAndDrivesTheContent) {
    auto barObject = ui.Add("bar", nullptr, {150, 0}, {20, 200});
    auto handle = ui.Add("handle", &barObject->transform(), {0, 0}, {0, 0});
    auto* bar = barObject->AddComponent<Scrollbar>();
    // With this direction value 1 is the top end, matching the normalized position.
    bar->setDirection(Scrollbar::Direction::BottomToTop);
    bar->setHandleRect(Ref<RectTransform>(static_cast<RectTransform*>(&handle->transform())));
    scroll->setVerticalScrollbar(Ref<Scrollbar>(bar));
    ui.harness().Step();
    // The handle shows the visible share of the content, 200 / 1000.
    EXPECT_NEAR(bar->size(), 0.2f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    bar->setValue(0.25f);
    // No step is needed: (1 - 0.25) × 800 = 600 is there as soon as the value is set.
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-2f);
}

TEST(ScrollMotionMath, RubberAndOffsets) {
    EXPECT_NEAR(ScrollMotion::RubberDelta(100, 500), (1 - 1 / (100 * 0.55f / 500 + 1)) * 500, 1e-4f);
    // Pulling the other way mirrors the result, about 49.5 in size for this view.
    EXPECT_NEAR(ScrollMotion::RubberDelta(-100, 500), -ScrollMotion::RubberDelta(100, 500), 1e-6f);
    EXPECT_EQ(ScrollMotion::RubberDelta(10, 0), 0);  // an empty view pulls nothing
    // Bounds take a centre and a size, so the view spans -100 to 100 and the content -900 to 100
    // vertically.
    const Bounds view({0, 0, 0}, {200, 200, 0});
    const Bounds content({0, -400, 0}, {200, 1000, 0});  // top flush with the view
    EXPECT_EQ(ScrollMotion::CalculateOffset(view, content, false, true, MovementType::Elastic, {0, 0}),
              Vector2(0, 0));
    // Moving by -30 would leave the content's top at 70, so +30 is needed to meet the view's top
    // again.
    EXPECT_TRUE(ApproxEqual(
        ScrollMotion::CalculateOffset(view, content, false, true, MovementType::Elastic, {0, -30}), {0, 30}));
    EXPECT_EQ(ScrollMotion::CalculateOffset(view, content, false, true, MovementType::Unrestricted, {0, -30}),
              Vector2(0, 0));
    float v = 1000;
    // Each step multiplies v, passed by reference, by 0.135^0.1; ten of them leave 0.135 of it, so
    // the decay does not depend on the frame length.
    for (int i = 0; i < 10; ++i)
        ScrollMotion::StepAxis(0, 0, v, MovementType::Elastic, 0.1f, true, 0.135f, 0.1f);
    EXPECT_NEAR(v, 135, 0.5f);
}

}  // namespace
