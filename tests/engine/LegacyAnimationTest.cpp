/*
 * Drives an Animation component through its wrap modes, fades, queue and clip loading. The fixture
 * gives it a looping walk, a short wave, a clamped pose and a looping idle as the default clip.
 * One test lets engine frames move the time, while others call Step on the component with exact
 * seconds, so the results don't depend on the frame length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetTypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Animation.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

class LegacyAnimationTest : public ::testing::Test {
protected:
    LegacyAnimationTest() {
        animation = object->AddComponent<Animation>();
        animation->AddClip(MakeRef<AnimationClip>("walk", 1.0f, WrapMode::Loop), "walk");
        animation->AddClip(MakeRef<AnimationClip>("wave", 0.5f), "wave");
        animation->AddClip(MakeRef<AnimationClip>("pose", 0.5f, WrapMode::ClampForever), "pose");
        // The default clip also gets a state under its own name, which is why four clips are
        // counted although three were added.
        animation->setClip(MakeRef<AnimationClip>("idle", 2.0f, WrapMode::Loop));
    }
    // The name must belong to a clip of the fixture, since the result is dereferenced unchecked.
    AnimationState& State(const char* name) { return *animation->GetState(name); }

    KestroTest::EngineHarness harness{0.1};
    // Declared after the harness, so it is created once the engine exists and released before the
    // engine goes.
    Ref<SceneObject> object = SceneObject::Create("Model");
    Animation* animation = nullptr;
};

TEST_F(LegacyAnimationTest, TheDefaultClipPlaysOnTheEngineClockAndEachWrapModeEndsItsOwnWay) {
    harness.Step(3);  // the first frame has no frame time
    EXPECT_TRUE(animation->IsPlaying("idle"));
    // Three frames of 0.1 s, of which the first counts for nothing, leave 0.2 s.
    EXPECT_NEAR(State("idle").time(), 0.2f, 1e-4f);
    EXPECT_EQ(animation->GetClipCount(), 4);

    // A looping or ping-pong state's time is not wrapped to the clip: 2.5 s on the 1 s walk reads
    // 2.5, while the 0.5 s pose is held at 0.5.
    const struct {
        const char* clip;
        WrapMode stateMode;
        float seconds;
        bool playing;
        float time;
    } cases[] = {
        {"wave", WrapMode::Default, 0.6f, false, 0.0f},  // once: stops and rewinds
        {"walk", WrapMode::Default, 2.5f, true, 2.5f},   // the clip's loop runs on
        {"pose", WrapMode::Default, 2.0f, true, 0.5f},   // the clip's clamp holds at the end
        {"walk", WrapMode::Once, 1.2f, false, 0.0f},     // the state's own mode wins
        {"wave", WrapMode::PingPong, 1.2f, true, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        AnimationState& state = State(c.clip);
        state.setWrapMode(c.stateMode);
        ASSERT_TRUE(animation->Play(c.clip));
        EXPECT_FALSE(animation->IsPlaying("idle")) << "Play stops the others of its layer";
        animation->Step(c.seconds);
        EXPECT_EQ(state.enabled(), c.playing);
        EXPECT_NEAR(state.time(), c.time, 1e-4f);
        animation->Stop();
        // The override belongs to the state and outlasts Stop, so it is put back for later uses of
        // the clip.
        state.setWrapMode(WrapMode::Default);
    }
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(animation->Play("missing"));
}

TEST_F(LegacyAnimationTest, CrossFadeMovesTheWeightsOverItsLengthAndStopsWhatFadedOut) {
    animation->Play("walk");
    // At double speed 0.25 s of stepping covers 0.5 s, half of the 1 s clip.
    State("walk").setSpeed(2.0f);
    animation->Step(0.25f);
    EXPECT_NEAR(State("walk").normalizedTime(), 0.5f, 1e-4f);
    animation->CrossFade("idle", 0.5f);
    animation->Step(0.25f);
    // Half of the 0.5 s fade has passed, so both weights meet at 0.5.
    EXPECT_NEAR(State("idle").weight(), 0.5f, 1e-4f);
    EXPECT_NEAR(State("walk").weight(), 0.5f, 1e-4f);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    // This brings the fade to 0.55 s, past its length; the weight stops at 1.
    animation->Step(0.3f);
    EXPECT_FLOAT_EQ(State("idle").weight(), 1.0f);
    EXPECT_FALSE(animation->IsPlaying("walk")) << "faded out, stopped";

    // Blend leaves the others alone.
    animation->Blend("walk", 0.4f, 0.0f);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    // A fade length of zero sets the weight at once, without a Step.
    EXPECT_FLOAT_EQ(State("walk").weight(), 0.4f);
}

TEST_F(LegacyAnimationTest, QueuedClipsWaitForTheOthersUnlessTheyPlayNow) {
    animation->Play("wave");
    // Queueing hands back the clip's existing state, not a copy.
    EXPECT_EQ(animation->PlayQueued("walk"), &State("walk"));
    // The wave lasts 0.5 s, so it is still running here and has ended after the next 0.3 s.
    animation->Step(0.3f);
    EXPECT_FALSE(animation->IsPlaying("walk"));
    animation->Step(0.3f);  // the wave ends: the walk takes over
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_FALSE(animation->IsPlaying("wave"));

    animation->PlayQueued("pose", QueueMode::PlayNow);
    EXPECT_TRUE(animation->IsPlaying("pose"));
    EXPECT_FALSE(animation->IsPlaying("walk"));
    EXPECT_EQ(animation->PlayQueued("missing"), nullptr);
}

TEST_F(LegacyAnimationTest, ClipsComeFromPacksByTypeName) {
    const auto type = AssetTypeRegistry::Find(AnimationClip::kTypeName);
    ASSERT_TRUE(type.has_value());
    std::string error;
    auto clip = AnimationClip::FromJson(R"({"length": 1.5, "wrapMode": "PingPong", "frameRate": 24})", "jump",
                                        &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "jump");
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    // A zero length, an unknown wrap mode and broken JSON each give no clip and an error text that
    // says what was being read.
    for (const char* bad : {R"({"length": 0})", R"({"length": 1, "wrapMode": "Sometimes"})", "{"}) {
        EXPECT_FALSE(AnimationClip::FromJson(bad, "x", &error)) << bad;
        EXPECT_NE(error.find("animation clip"), std::string::npos);
    }
}

}  // namespace
