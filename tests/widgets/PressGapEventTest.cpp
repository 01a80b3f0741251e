#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "tests/support/InputScriptRun.h"
#include "tests/support/UiScene.h"
#include "widgets/PressGapEvent.h"

using namespace KestroEngine;
using KestroTest::UiScene;

namespace {

// A 100 × 100 image at the centre of the screen with a press-repeat on it; drags never start. Each call
// records the number of frames since the press.
struct PressGapEventTest : ::testing::Test {
    PressGapEventTest() {
        ui.eventSystem().setPixelDragThreshold(100000);
        object = ui.AddImage("Repeat", nullptr, {0, 0}, {100, 100});
        repeat = object->AddComponent<PressGapEvent>();
        repeat->pressAction = UIAction([this] { presses.push_back(Time::frameCount() - pressFrame); });
        repeat->releaseAction = UIAction([this] { ++releases; });
        ui.harness().Step();
    }
    void Press() {
        pressFrame = Time::frameCount() + 1;  // the frame that takes the press
        ui.Press(UiScene::Screen({0, 0}));
    }
    void Release(Vector2 at = {0, 0}) { ui.Release(UiScene::Screen(at)); }

    UiScene ui;
    Ref<SceneObject> object;
    PressGapEvent* repeat = nullptr;
    int64_t pressFrame = 0;
    std::vector<int64_t> presses;
    int releases = 0;
};

TEST_F(PressGapEventTest, RepeatsAtTheGapOnRealTimeWhileHeldEvenWhenPaused) {
    Time::setTimeScale(0);
    Press();
    EXPECT_TRUE(repeat->pressed());
    // Just over 1.6 s at 30 frames a second: repeats at about 0.5, 1.0 and 1.5 s, nothing at the press.
    ui.harness().Step(49);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_GE(presses[0], 15);
    EXPECT_LE(presses[0], 16);
    EXPECT_GE(presses[1] - presses[0], 15);
    EXPECT_LE(presses[1] - presses[0], 16);
    // Released away from the object: the release still counts, and the repeats stop.
    Release({400, 0});
    EXPECT_FALSE(repeat->pressed());
    EXPECT_EQ(releases, 1);
    ui.harness().Step(60);
    EXPECT_EQ(presses.size(), 3u);
}

TEST_F(PressGapEventTest, WithoutStartDelayTheFirstRepeatIsOnThePressFrame) {
    repeat->startDelay = false;
    repeat->gap = 0.25f;
    Press();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], 0);
    ui.harness().Step(8);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_GE(presses[1], 7);
    EXPECT_LE(presses[1], 8);
}

TEST_F(PressGapEventTest, ClearingAvailableStopsRepeatsAndTheReleaseReArmsWithoutItsAction) {
    Press();
    ui.harness().Step(16);
    ASSERT_EQ(presses.size(), 1u);
    repeat->available = false;
    ui.harness().Step(40);
    EXPECT_EQ(presses.size(), 1u);
    Release();
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(repeat->available);
    // Re-armed: the next hold repeats again.
    Press();
    ui.harness().Step(16);
    EXPECT_EQ(presses.size(), 2u);
    Release();
    EXPECT_EQ(releases, 1);
}

TEST_F(PressGapEventTest, DisablingEndsThePressAndCreationArmsIt) {
    // The creation hook runs when the object first becomes active.
    Ref<SceneObject> other = ui.AddImage("Other", nullptr, {300, 0}, {50, 50});
    other->SetActive(false);
    auto* fresh = other->AddComponent<PressGapEvent>();
    fresh->available = false;
    other->SetActive(true);
    EXPECT_TRUE(fresh->available);

    repeat->startDelay = false;
    Press();
    ASSERT_EQ(presses.size(), 1u);
    repeat->setEnabled(false);
    EXPECT_FALSE(repeat->pressed());
    repeat->setEnabled(true);
    ui.harness().Step(40);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(PressGapEventTest, AnInputScriptHoldRepeatsUntilTheRelease) {
    EXPECT_EQ(KestroTest::RunInputScript(ui.harness(), "hold @Repeat 1.6"), "");
    EXPECT_EQ(presses.size(), 3u);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(repeat->pressed());
}

}  // namespace
