/*
 * Plays the black fade in both directions and compares its alpha, visibility, completion signal
 * and callback count at chosen frames. The scene advances in fixed steps, so the alpha expected at
 * each check follows from the number of frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/WindowTestScene.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// Frames of 50 ms, so a quarter second is five frames.
struct BlackFadeTest : ::testing::Test {
    // Also used after a fade out has hidden the window, so Find has to return it even when it is
    // not shown.
    float Alpha() { return UIManager::Find<UIBlackFade>()->cacheCanvasGroup()->alpha(); }
    bool Shown() { return UIManager::IsShow<UIBlackFade>(); }

    WindowTestScene scene{0.05};
    int callbacks = 0;
    System::Action Count() {
        return System::Action([this] { ++callbacks; });
    }
};

TEST_F(BlackFadeTest, FadeInRunsOnRealTimeWhileTheGameIsPaused) {
    Time::setTimeScale(0.0f);
    Ref<WaitForSignal> signal = UIBlackFade::Play(0.5f, false, Count());
    EXPECT_EQ(signal, UIBlackFade::outputSignal);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(signal->isDone());
    // Five frames are 0.25 s, half of the 0.5 s fade, although the time scale is zero.
    scene.Step(5);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(signal->isDone());
    scene.Step(5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(signal->isDone());
    EXPECT_EQ(callbacks, 1);
    // A finished fade in stays black and shown; its end is reported once.
    scene.Step(10);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(callbacks, 1);
    // The time scale is global, so it is put back for the tests that follow.
    Time::setTimeScale(1.0f);
}

TEST_F(BlackFadeTest, ZeroLengthFadeOutEndsInTheFrameOfTheShow) {
    // No frame is stepped in this test: hiding, signal and callback all have to happen inside
    // Play.
    Ref<WaitForSignal> signal = UIBlackFade::Play(0.0f, true, Count());
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(signal->isDone());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BlackFadeTest, EachPlayRestartsFromItsStartValue) {
    (void)UIBlackFade::Play(1.0f, false, {});
    scene.Step(10);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    // The first fade has reached 0.5 by now; the new one starts at 1 instead of carrying on from
    // there.
    Ref<WaitForSignal> out = UIBlackFade::Play(1.0f, true, Count());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(out->isDone());
    scene.Step(10);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    scene.Step(10);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(out->isDone());
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
