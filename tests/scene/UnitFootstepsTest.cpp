/*
 * Walks a unit across the level and watches the footstep sounds and the foot effect it produces.
 * Frames are stepped through the harness, and the sound manager's list of handed-out sources shows
 * which steps have sounded and which sources are still in use. The cases cover the rhythm of the
 * steps, a motion that never begins, and a source reused by another sound.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneObject.h"
#include "engine/scene/AudioListener.h"
#include "scene/AudioManager.h"
#include "scene/EffectManager.h"
#include "tests/scene/AudioTestPack.h"
#include "tests/scene/UnitNavFixture.h"

using namespace KestroEngine;
using UnitTestSupport::UnitNavFixture;

namespace {

// A walking unit with an effect manager (placeholders for effects) and a sound manager whose step clip
// outlasts the walk, so every step keeps its own source.
class UnitFootstepsTest : public UnitNavFixture {
protected:
    // The base fixture is set up first and torn down last. Instances and settings are reset before
    // the managers are added, so nothing carries over from an earlier test.
    void SetUp() override {
        UnitNavFixture::SetUp();
        AudioManager::ResetInstance();
        AudioManager::ResetSettings();
        AudioListener::Reset();
        audio = audioObject->AddComponent<AudioManager>();
        // The lengths drive the tests: 30 s clips are still playing when a walk ends, while the
        // 0.1 s tick frees its source almost at once.
        audio->AddSearchBundle(
            AudioTest::AudioPack("assets/audios/u.kestro3d", {{"assets/audios/u/step.wav", 30.0},
                                                              {"assets/audios/u/tick.wav", 0.1},
                                                              {"assets/audios/u/bell.wav", 30.0}}));
        effects = effectObject->AddComponent<EffectManager>();
        effects->hideEffects = true;
    }
    void TearDown() override {
        AudioManager::ResetInstance();
        EffectManager::ResetInstance();
        AudioManager::ResetSettings();
        AudioListener::Reset();
        UnitNavFixture::TearDown();
    }

    Ref<SceneObject> audioObject = SceneObject::Create("AudioManager");
    Ref<SceneObject> effectObject = SceneObject::Create("EffectManager");
    // Borrowed pointers: the components belong to the two objects above, which must stay alive as
    // long as these are used.
    AudioManager* audio = nullptr;
    EffectManager* effects = nullptr;
};

TEST_F(UnitFootstepsTest, AStepSoundAtEachMotionLoopAndOneFootEffectWhileMoving) {
    Unit* unit = Walker({1, 0, 8});
    unit->footSE = "step";
    unit->footEffect = "fx_dust";
    unit->MoveTo({9, 0, 8});
    ASSERT_TRUE(unit->isNavMoving());

    int runFrames = 0;
    std::set<Transform*> footEffects;
    // Samples every frame until the unit stops. Run frames measure how many loops were played, and
    // the set collects distinct effect transforms, so an effect spawned anew at each step would
    // make it grow.
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            if (!unit->isNavMoving()) return true;
            if (unit->GetCurMotionHash() == MotionHash::Run) ++runFrames;
            if (Transform* fx = unit->cachedTransform()->Find("fx_dust")) footEffects.insert(fx);
            return false;
        },
        500));
    // 8 m at 3.3 m/s: the 1 s run loop starts about three times, a step sound at each start.
    const auto& sources = audio->handedOutSources();
    ASSERT_GE(sources.size(), 2u);
    // One loop counts as 10 frames. With 24 run frames, for example, the bounds are 2 and 4
    // sources; the spare two allow for loops cut off at the start and end.
    EXPECT_LE(sources.size(), static_cast<size_t>(runFrames / 10 + 2));
    EXPECT_GE(sources.size(), static_cast<size_t>(runFrames / 10));
    // A source stays where its step sounded. One loop covers about 3.3 m along x, so neighbours
    // must be more than 2 m apart.
    for (size_t i = 1; i < sources.size(); ++i)
        EXPECT_GT(sources[i]->transform()->position().x, sources[i - 1]->transform()->position().x + 2.0f)
            << "each step where the unit then was";
    EXPECT_EQ(footEffects.size(), 1u) << "one effect for the whole move";

    // Stopping silences the last step and hands the effect back.
    EXPECT_FALSE(sources.back()->isPlaying());
    EXPECT_TRUE(sources.front()->isPlaying()) << "earlier steps play on";
    harness.Step(2);
    EXPECT_EQ(unit->cachedTransform()->Find("fx_dust"), nullptr);
}

TEST_F(UnitFootstepsTest, NoStepBeforeTheMoveMotionBegins) {
    Unit* unit = Walker({1, 0, 8});
    const Vector3 start = unit->position();
    unit->footSE = "step";
    // A move motion the animator does not have: it never reaches it nor blends into it.
    unit->setDefaultMoveMotionHash(UnitTestSupport::Hash("Crawl"));
    unit->MoveTo({9, 0, 8});
    harness.Step(20);
    EXPECT_TRUE(audio->handedOutSources().empty());
    // The move stays pending: the requested motion is still the next one and the unit counts as
    // moving, yet it has not left its start.
    EXPECT_EQ(unit->nextMotionNameHash(), UnitTestSupport::Hash("Crawl"));
    EXPECT_EQ(unit->position(), start);
    EXPECT_TRUE(unit->isNavMoving());
}

TEST_F(UnitFootstepsTest, StoppingLeavesAloneASourceThePoolHasGivenToAnotherSound) {
    Unit* unit = Walker({1, 0, 8});
    unit->footSE = "tick";  // over long before the next step
    unit->MoveTo({9, 0, 8});
    ASSERT_TRUE(harness.StepUntil([&] { return !audio->handedOutSources().empty(); }, 100));
    // A reference of its own is needed, because the list empties once the tick is over.
    Ref<AudioSource> step = audio->handedOutSources().front();
    // The list becoming empty is the sign that the source is back in the pool.
    ASSERT_TRUE(harness.StepUntil([&] { return audio->handedOutSources().empty(); }, 10));

    audio->PlayUISE("bell", 0.0f);
    ASSERT_EQ(audio->handedOutSources().size(), 1u);
    ASSERT_EQ(audio->handedOutSources().front(), step) << "the pool reuses the step's source";
    // The last source the unit used now plays the bell, so stopping must not silence it merely
    // because it once carried a step.
    unit->StopMove();
    EXPECT_TRUE(step->isPlaying()) << "the bell plays on";
}

}  // namespace
