/*
 * Checks the music and the volume switches of AudioManager. PlayBgAsync loads a clip in the
 * background and returns a signal; when the load ends, the one music source, which lives as long
 * as the tests look at it, takes the clip and its name. Calls with nothing to load return at once
 * with a finished signal, so tests wait on the signal before they look at new music. Volumes are
 * stored clamped, and the enable switches are only another way to write them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/scene/AudioTestPack.h"

using namespace KestroEngine;
using AudioTest::AudioManagerTest;

namespace {

class AudioManagerMusicTest : public AudioManagerTest {
protected:
    // Starts the music and waits for its signal.
    void PlayBg(std::string_view name) {
        Ref<WaitForSignal> signal = manager->PlayBgAsync(name);
        // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(StepUntilLoaded([&] { return signal->isDone(); })) << name;
    }
    AudioSource& music() { return *manager->bgSource(); }
};

TEST_F(AudioManagerMusicTest, MusicLoadsAsynchronouslyLoopsAndKeepsPlayingTheSameName) {
    AudioSource* source = manager->bgSource();
    // The source exists before any music is asked for, and the name of its object tells which
    // music it holds.
    EXPECT_EQ(source->sceneObject()->name(), "bg_null");
    EXPECT_FALSE(source->isPlaying());

    Ref<WaitForSignal> signal = manager->PlayBgAsync("theme");
    // WaitForSignal::done() is one shared signal for calls that have nothing to wait for. A real
    // load must get its own, or its caller would go on too early.
    EXPECT_NE(signal, WaitForSignal::done());
    EXPECT_FALSE(signal->isDone()) << "the clip is loaded asynchronously";
    EXPECT_TRUE(signal->Current());
    ASSERT_TRUE(StepUntilLoaded([&] { return signal->isDone(); }));
    EXPECT_EQ(manager->bgSource(), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->clip()->length(), 4.0f);
    EXPECT_EQ(source->sceneObject()->name(), "theme");
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
    // Kept as a baseline, because a restart of the same clip would not show in isPlaying or in the
    // name.
    const int starts = source->playCount();

    // Looping past its end; the same name again neither reloads nor restarts it.
    harness.StepSeconds(4.5);
    EXPECT_TRUE(source->isPlaying());
    // After 4.5 s of a 4 s clip the position has wrapped to about 0.5 s, so a restart would be
    // visible as a jump to zero.
    const float position = source->time();
    EXPECT_GT(position, 0.0f);
    EXPECT_EQ(manager->PlayBgAsync("theme"), WaitForSignal::done());
    EXPECT_EQ(source->playCount(), starts);
    EXPECT_FLOAT_EQ(source->time(), position);

    // Stopped by an empty name, the same name starts from the beginning.
    EXPECT_EQ(manager->PlayBgAsync(""), WaitForSignal::done());
    EXPECT_FALSE(source->isPlaying());
    PlayBg("theme");
    EXPECT_TRUE(source->isPlaying());
    // Exactly one more start, and a position near zero: the stop made the manager treat "theme" as
    // new music and not as one already playing.
    EXPECT_EQ(source->playCount(), starts + 1);
    EXPECT_LT(source->time(), 0.5f);
}

// A newer request does not cancel an older load. Each load puts its clip on the source when it
// finishes, so the winner is the last to finish and not the last to be asked for.
TEST_F(AudioManagerMusicTest, SwitchingMusicEndsWithTheLoadThatFinishesLast) {
    PlayBg("theme");
    Ref<WaitForSignal> first = manager->PlayBgAsync("boss");
    Ref<WaitForSignal> second = manager->PlayBgAsync("long");
    EXPECT_NE(first, second);
    EXPECT_TRUE(music().isPlaying()) << "the old music plays while the new one loads";
    EXPECT_EQ(music().sceneObject()->name(), "theme");
    // The loader pool decides which load finishes first; the music follows the last one. In one frame the
    // routines go on in the order they started.
    int64_t firstDone = 0, secondDone = 0;
    // The predicate runs again and again, and each variable keeps the first frame in which its
    // signal was seen done, with 0 for not yet.
    ASSERT_TRUE(StepUntilLoaded([&] {
        if (!firstDone && first->isDone()) firstDone = Time::frameCount();
        if (!secondDone && second->isDone()) secondDone = Time::frameCount();
        return firstDone && secondDone;
    }));
    // Equal frames count as a win for "long". If both are done in frame 12, the "boss" routine
    // goes first and "long" replaces its clip.
    const bool bossLast = firstDone > secondDone;
    EXPECT_EQ(music().sceneObject()->name(), bossLast ? "boss" : "long");
    EXPECT_EQ(music().clip()->length(), bossLast ? 2.0f : 3.0f);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(AudioManagerMusicTest, MusicNotFoundKeepsTheOldMusicAndWarns) {
    PlayBg("theme");
    Ref<WaitForSignal> missing = manager->PlayBgAsync("nothing");
    // The search through the packs happens inside the call. Only a name that some pack holds leads
    // to a wait, as "note" does below.
    EXPECT_TRUE(missing->isDone()) << "no pack holds it: done within the call";
    EXPECT_EQ(Warnings("Get BG audio from asset bundle failed: nothing"), 1);
    PlayBg("note");  // the first pack holding "note" has a text asset there
    EXPECT_EQ(Warnings("Get BG audio from asset bundle failed: note"), 1);
    EXPECT_EQ(music().sceneObject()->name(), "theme");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(AudioManagerMusicTest, VolumesClampAndTheEnableSwitchesChangeOnlyTheState) {
    struct Case {
        float set;
        float stored;
    };
    // Values above 1 and below 0 go to the nearest bound, and NaN, which compares false with
    // everything, has to end as 0.
    for (Case c : {Case{1.7f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}, Case{NAN, 0.0f}}) {
        manager->setSeVolume(c.set);
        EXPECT_FLOAT_EQ(manager->seVolume(), c.stored) << c.set;
        manager->setBgVolume(c.set);
        EXPECT_FLOAT_EQ(manager->bgVolume(), c.stored) << c.set;
    }

    manager->setSeVolume(0.8f);
    // Switching on something that is already on must not reset the volume the player chose.
    manager->setSeEnable(true);
    EXPECT_FLOAT_EQ(manager->seVolume(), 0.8f);
    manager->setSeEnable(false);
    EXPECT_FLOAT_EQ(manager->seVolume(), 0.0f);
    EXPECT_FALSE(manager->seEnable());
    manager->setSeEnable(true);
    // The volume before the switch-off is not remembered: turning on from 0 gives 0.5, not the
    // earlier 0.8.
    EXPECT_FLOAT_EQ(manager->seVolume(), 0.5f);
    manager->setSeVolume(std::numeric_limits<float>::denorm_min());  // not above the smallest positive float
    EXPECT_FALSE(manager->seEnable());

    // Music: the volume reaches the playing music at once; off leaves it playing silently.
    manager->setBgVolume(0.9f);
    PlayBg("theme");
    EXPECT_FLOAT_EQ(music().volume(), 0.9f);
    manager->setBgVolume(-1.0f);
    EXPECT_FLOAT_EQ(music().volume(), 0.0f);
    // Volume 0 only mutes the music. It keeps running, so turning it up again doesn't start it
    // over.
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(manager->bgEnable());
    manager->setBgEnable(false);
    EXPECT_FLOAT_EQ(manager->bgVolume(), 0.0f);
    manager->setBgEnable(true);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    manager->setBgVolume(0.7f);
    manager->setBgEnable(true);
    EXPECT_FLOAT_EQ(manager->bgVolume(), 0.7f);

    EXPECT_TRUE(manager->globalEnable());
    // The global switch works on the listener, on top of the separate effect and music volumes,
    // which keep their values.
    manager->setGlobalEnable(false);
    EXPECT_FALSE(manager->globalEnable());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    manager->setGlobalEnable(true);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioManagerMusicTest, TheMusicSurvivesSceneLoadsAndAStoppedManagerEndsItsSignal) {
    PlayBg("theme");
    Ref<AudioSource> source(manager->bgSource());
    SceneManager::LoadScene(
        SceneSource{nlohmann::json::parse(R"({"name": "Town", "objects": []})"), "test", {}});
    harness.Step();
    EXPECT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(manager->bgSource(), source.get());

    // A load still running when the manager goes: its waiting caller is not left hanging.
    Ref<WaitForSignal> pending = manager->PlayBgAsync("boss");
    // The next lines mean something only if the load is still open when the manager is destroyed.
    ASSERT_FALSE(pending->isDone());
    DestroyImmediate(managerObject.get());
    harness.Step(3);
    EXPECT_TRUE(pending->isDone());
    // The late "boss" clip was not applied, as nobody is left to do it. The check goes through the
    // Ref, because the manager pointer is no longer valid here.
    EXPECT_EQ(source->sceneObject()->name(), "theme");
}

}  // namespace
