/*
 * Checks how an AudioSource counts down a delayed start, how it treats odd delays and a missing
 * clip, and how distances and the listener's volume clamp. Each test gets a fresh engine and one
 * source with a one-second clip, then steps frames and reads the source back. The listener's
 * volume is static, so the test that changes it must reset it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/AudioListener.h"
#include "engine/scene/AudioSource.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Frames of 0.1 s, so the simulated play clock moves in round steps.
struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        harness.Step();
        source->setClip(AudioClip::Create("one", 8000, 1, 8000));  // one second
    }
    KestroTest::EngineHarness harness{0.1};
    Ref<SceneObject> object = SceneObject::Create("speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, ADelayedStartPlaysFromTheCallAndHearsItsClipAfterTheDelay) {
    // Two frames use up 0.2 of the 0.25 s, leaving 0.05; the third frame spends that and plays its
    // other 0.05 s.
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
    harness.Step(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_NEAR(source->pendingDelay(), 0.05f, 1e-5);
    harness.Step();  // the rest of this frame after the delay already plays
    EXPECT_NEAR(source->time(), 0.05f, 1e-5);
    EXPECT_FLOAT_EQ(source->pendingDelay(), 0.0f);

    // Paused, neither the delay nor the clip moves; a stop forgets a pending start.
    source->PlayDelayed(0.3f);
    source->Pause();
    harness.Step(5);
    EXPECT_NEAR(source->pendingDelay(), 0.3f, 1e-5);
    source->UnPause();
    harness.Step(3);
    EXPECT_NEAR(source->pendingDelay(), 0.0f, 1e-5);
    source->PlayDelayed(0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pendingDelay(), 0.0f);

    // The clip ends a delay plus its length after the call.
    source->PlayDelayed(0.5f);
    // Delay and clip together take 0.5 + 1.0 = 1.5 s, or 15 frames: 14 fall short and 16 are past
    // the end.
    harness.Step(14);
    EXPECT_TRUE(source->isPlaying());
    harness.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NoDelayOrNoClipBehavesLikePlay) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain "delay
    // <= 0" test would let it through.
    for (float delay : {0.0f, -1.0f, NAN}) {
        source->PlayDelayed(delay);
        EXPECT_TRUE(source->isPlaying()) << delay;
        EXPECT_FLOAT_EQ(source->pendingDelay(), 0.0f) << delay;
        harness.Step();
        EXPECT_GT(source->time(), 0.0f) << delay;
    }
    source->setClip(nullptr);
    // Without a clip nothing starts, and the requested second must not linger as a pending delay.
    source->PlayDelayed(1.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pendingDelay(), 0.0f);
}

TEST_F(AudioSourceTest, DistancesAndTheMasterVolumeClamp) {
    EXPECT_FLOAT_EQ(source->minDistance(), 1.0f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 500.0f);
    source->setMinDistance(-2.0f);
    // NaN ends at the lower bound just as a negative value does, here and for the volume below.
    source->setMaxDistance(NAN);
    EXPECT_FLOAT_EQ(source->minDistance(), 0.0f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 0.0f);
    source->setMinDistance(4.0f);
    source->setMaxDistance(8.0f);
    EXPECT_FLOAT_EQ(source->minDistance(), 4.0f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 8.0f);

    AudioListener::setVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(NAN);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
