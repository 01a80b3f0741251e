/*
 * Checks the pooled effects of AudioManager through the fixture's manager, a harness that steps
 * frames, and a real-time clock the tests move by hand. PlaySE (3D) and PlayUISE (2D) look up a
 * clip by name, apply a repeat rule on the last start of that name, and take a source from a pool
 * with a cap. Started sources sit in handedOutSources, oldest first, until a walk during a later
 * frame moves the ended ones to the idle pool. Tests therefore step frames before they expect a
 * source back, and keep starts of one clip apart in time or space unless suppression is the point.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/scene/AudioTestPack.h"

using namespace KestroEngine;
using AudioTest::AudioManagerTest;

namespace {

class AudioManagerEffectTest : public AudioManagerTest {};

// The same 3D effect twice: suppressed only when both too soon and too close.
TEST_F(AudioManagerEffectTest, RepeatRuleNeedsBothTimeAndDistance) {
    // The gap is in seconds of real time and the distance runs along x. One row fails both limits,
    // one passes only by distance, one only by time, and the last puts both starts on one point.
    struct Case {
        const char* label;
        double gap;
        float distance;
        bool secondPlays;
    };
    const Case cases[] = {
        {"0.1 s, 5 apart", 0.1, 5.0f, false},
        {"0.1 s, 10 apart", 0.1, 10.0f, true},
        {"0.3 s, 5 apart", 0.3, 5.0f, true},
        {"0.1 s, same point", 0.1, 0.0f, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 1000.0f;  // far from every earlier case
        // A whole second clears the time limit left by the previous row, so the first start of a
        // row can't be suppressed by it.
        harness.StepSeconds(1.0);
        ASSERT_NE(manager->PlaySE("hit", {x, 0, 0}, 0), nullptr) << c.label;
        AdvanceReal(c.gap);
        AudioSource* second = manager->PlaySE("hit", {x + c.distance, 0, 0}, 0);
        // The label names the failing row, and EXPECT lets the remaining rows run.
        EXPECT_EQ(second != nullptr, c.secondPlays) << c.label;
    }
}

TEST_F(AudioManagerEffectTest, SuppressedStartsDoNotMoveTheLastStart) {
    std::vector<bool> played;
    // The requests come at 0, 0.1 and 0.21 s. If the refused one at 0.1 s had moved the last
    // start, the third would be only 0.11 s behind it and would be refused too.
    for (double gap : {0.0, 0.1, 0.11}) {
        AdvanceReal(gap);
        played.push_back(manager->PlaySE("hit", {0, 0, 0}, 0) != nullptr);
    }
    EXPECT_EQ(played, (std::vector<bool>{true, false, true}));  // 0, 0.1 and 0.21 s

    // 2D: time only; 2D and 3D starts share the effect's last start.
    harness.StepSeconds(1.0);
    manager->PlayUISE("step", 0);
    AdvanceReal(0.1);
    manager->PlayUISE("step", 0);
    // The second step came 0.1 s after the first and was refused. The "hit" sources ended during
    // the one-second step, so one 2D source is all that is out.
    EXPECT_EQ(manager->handedOutSources().size(), 1u);
    // The 2D start moved the time but left the position at its initial value.
    EXPECT_EQ(manager->PlaySE("step", {-999, -999, -999}, 0), nullptr);
    // Still too soon after the 2D start, but the origin is far from the recorded (-999, -999,
    // -999), so distance alone lets it play. This start records both time and place.
    EXPECT_NE(manager->PlaySE("step", {0, 0, 0}, 0), nullptr);
    AdvanceReal(0.1);
    manager->PlayUISE("step", 0);
    EXPECT_EQ(manager->handedOutSources().size(), 2u) << "the 3D start suppresses the 2D one";
}

// A game time of zero speed must not freeze the rule, or one effect in a pause menu would block
// all its repeats until the game goes on.
TEST_F(AudioManagerEffectTest, RepeatRuleRunsOnRealTimeWhileTheGameIsPaused) {
    Time::setTimeScale(0.0f);
    ASSERT_NE(manager->PlaySE("hit", {0, 0, 0}, 0), nullptr);
    // Three frames still lie inside the minimum gap; the four below bring the total to seven,
    // which lies outside it.
    harness.Step(3);
    EXPECT_EQ(manager->PlaySE("hit", {0, 0, 0}, 0), nullptr);
    harness.Step(4);
    AudioSource* again = manager->PlaySE("hit", {0, 0, 0}, 0);
    ASSERT_NE(again, nullptr);
    // The clip plays on unscaled time too: half a second later it is back in the pool.
    harness.StepSeconds(0.6);
    EXPECT_TRUE(manager->handedOutSources().empty());
    // The time scale is set through a static call and not owned by the manager, so it is put back
    // to normal here.
    Time::setTimeScale(1.0f);
}

TEST_F(AudioManagerEffectTest, DelayedStartsBypassTheRepeatRuleBothWays) {
    AudioSource* now = manager->PlaySE("hit", {0, 0, 0}, 0);
    ASSERT_NE(now, nullptr);
    AdvanceReal(0.15);
    // A start without delay would be refused at 0.15 s. With a delay above zero the rule is not
    // applied, so a second source is handed out.
    AudioSource* delayed = manager->PlaySE("hit", {0, 0, 0}, 0.5f);
    ASSERT_NE(delayed, nullptr) << "too soon, but delayed";
    EXPECT_NE(delayed, now);
    // The delayed start recorded nothing: 0.25 s after the immediate one another one plays.
    AdvanceReal(0.1);
    EXPECT_NE(manager->PlaySE("hit", {0, 0, 0}, 0), nullptr);
    // The 2D call skips the rule in the same way: it comes right after an immediate start, which
    // would refuse it if it had no delay.
    manager->PlayUISE("hit", 0.5f);
    // The immediate start, the delayed one, the repeat at 0.25 s and the delayed 2D one are all
    // still out.
    EXPECT_EQ(manager->handedOutSources().size(), 4u);
}

// With a delay of 0.5 s and a clip of 0.5 s, the source waits until 0.5 s and sounds until 1.0 s.
// The checks fall at 0.4, 0.7 and 1.2 s.
TEST_F(AudioManagerEffectTest, ADelayedSourceWaitsThenPlaysThenReturns) {
    AudioSource* delayed = manager->PlaySE("hit", {0, 0, 0}, 0.5f);
    ASSERT_NE(delayed, nullptr);
    // A waiting source already counts as playing. The return to the pool depends on this, since a
    // walk that saw it as stopped would take it back before it made a sound.
    EXPECT_TRUE(delayed->isPlaying());
    EXPECT_FLOAT_EQ(delayed->pendingDelay(), 0.5f);
    harness.StepSeconds(0.4);
    EXPECT_TRUE(delayed->isPlaying()) << "a pending start is not returned to the pool";
    EXPECT_FLOAT_EQ(delayed->time(), 0.0f);
    EXPECT_EQ(manager->handedOutSources().size(), 1u);
    harness.StepSeconds(0.3);
    EXPECT_TRUE(delayed->isPlaying());
    // At 0.7 s the clip has run for about 0.2 s. The bounds leave a tenth of a second on each
    // side, because the start falls on a frame.
    EXPECT_GT(delayed->time(), 0.1f);
    EXPECT_LT(delayed->time(), 0.3f);
    harness.StepSeconds(0.5);
    EXPECT_FALSE(delayed->isPlaying());
    EXPECT_TRUE(manager->handedOutSources().empty());
}

TEST_F(AudioManagerEffectTest, SourcesAreSetForTheirKind) {
    // The distances are static and are read when a source is made, so they have to be set before
    // the first PlaySE.
    AudioManager::min3dSeDis = 2.0f;
    AudioManager::max3dSeDis = 20.0f;
    manager->setSeVolume(0.8f);
    AudioSource* source = manager->PlaySE("hit", {1, 2, 3}, 0);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->sceneObject()->name(), "se");
    EXPECT_EQ(source->clip()->length(), 0.5f);
    EXPECT_EQ(source->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 20.0f);
    EXPECT_FALSE(source->loop());
    EXPECT_TRUE(source->isPlaying());

    manager->PlayUISE("step", 0);
    // PlayUISE returns nothing, so the new source is fetched from the back of the list, where the
    // latest start stands.
    AudioSource* flat = manager->handedOutSources().back().get();
    EXPECT_NE(flat, source);
    EXPECT_FLOAT_EQ(flat->spatialBlend(), 0.0f);
    EXPECT_EQ(flat->transform()->position(), (Vector3{0, 0, 0}));

    // A change of the distances reaches only sources made afterwards; a playing volume stays.
    AudioManager::min3dSeDis = 5.0f;
    manager->setSeVolume(0.3f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    // No frame has been stepped, so both earlier sources are still out and the pool has to make a
    // third. The 2D "step" a moment ago doesn't suppress this one, because it recorded no position
    // near x = 500.
    AudioSource* later = manager->PlaySE("step", {500, 0, 0}, 0);
    ASSERT_NE(later, nullptr);
    EXPECT_FLOAT_EQ(later->minDistance(), 5.0f);
    EXPECT_FLOAT_EQ(source->minDistance(), 2.0f);
}

// The cap is 32. Once that many sources are out, a new effect takes over the one at the front of
// the list instead of being dropped.
TEST_F(AudioManagerEffectTest, PoolCapReusesTheOldestHandedOutSource) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        // Starts 100 apart pass the repeat rule by distance, although only one frame lies between
        // them. The 3 s clip keeps the first source sounding until all 32 are out.
        AudioSource* s = manager->PlaySE("long", {i * 100.0f, 0, 0}, 0);
        ASSERT_NE(s, nullptr) << i;
        sources.push_back(s);
        harness.Step();
    }
    EXPECT_EQ(std::set<AudioSource*>(sources.begin(), sources.end()).size(), 32u);
    AudioSource* oldest = sources.front();
    // Read before the takeover, as the source's clock goes back to zero when it is reused. Being
    // above half a second shows that it really was in the middle of its clip.
    const float oldestTime = oldest->time();
    EXPECT_GT(oldestTime, 0.5f);

    AudioSource* extra = manager->PlaySE("hit", {-100, 0, 0}, 0);
    EXPECT_EQ(extra, oldest) << "the 33rd effect takes the oldest source";
    EXPECT_EQ(extra->clip()->length(), 0.5f);
    EXPECT_FLOAT_EQ(extra->time(), 0.0f) << "cut off and started again";
    // The reused source moves from the front to the back, so the count stays at 32 and the second
    // source becomes the next to be taken.
    ASSERT_EQ(manager->handedOutSources().size(), 32u);
    EXPECT_EQ(manager->handedOutSources().back().get(), extra);
    EXPECT_EQ(manager->handedOutSources().front().get(), sources[1]);

    // A cap changed by a script does not reach the manager already made.
    AudioManager::maxSePoolSize = 40;
    // With a live cap of 40 this call would get a new source. It takes sources[1] instead, so the
    // manager still works with the 32 it was made with.
    EXPECT_EQ(manager->PlaySE("long", {-200, 0, 0}, 0), sources[1]);
    EXPECT_EQ(manager->sourceCap(), 32);
}

TEST_F(AudioManagerEffectTest, FinishedSourcesGoBackToThePoolByTheNextWalk) {
    AudioSource* first = manager->PlaySE("hit", {0, 0, 0}, 0);
    ASSERT_NE(first, nullptr);
    // The limit of 100 frames makes a clip that never ends fail the test instead of hanging it.
    ASSERT_TRUE(harness.StepUntil([&] { return !first->isPlaying(); }, 100));
    // The clip may end after the walk of that same frame has passed, so one more frame makes sure
    // that a walk sees it stopped.
    harness.Step();
    EXPECT_TRUE(manager->handedOutSources().empty());
    EXPECT_EQ(manager->idleSourceCount(), 1);
    EXPECT_FALSE(first->clip()) << "the pool keeps sources without their clip";

    // A different clip gets the same source: idle sources are not tied to the effect they last
    // played.
    AudioSource* again = manager->PlaySE("step", {0, 0, 0}, 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(manager->idleSourceCount(), 0);
}

// Clear empties the handed-out list, the idle pool and the clip cache, but touches no sound. What
// was playing simply stops being the manager's concern.
TEST_F(AudioManagerEffectTest, ClearForgetsSourcesWithoutStoppingThem) {
    AudioSource* idle = manager->PlaySE("hit", {0, 0, 0}, 0);
    // Longer than the 0.5 s clip, so the source is idle and the repeat rule no longer holds back
    // the next "hit".
    harness.StepSeconds(0.7);
    ASSERT_EQ(manager->idleSourceCount(), 1);
    AudioSource* playing = manager->PlaySE("long", {0, 0, 0}, 0);
    EXPECT_EQ(playing, idle);
    AudioSource* second = manager->PlaySE("hit", {0, 0, 0}, 0);
    ASSERT_EQ(manager->handedOutSources().size(), 2u);

    manager->Clear();
    EXPECT_TRUE(manager->handedOutSources().empty());
    EXPECT_TRUE(playing->isPlaying()) << "a forgotten source plays to its end";
    AudioSource* fresh = manager->PlaySE("step", {0, 0, 0}, 0);
    // The idle pool and the list are both empty after Clear, so the manager has to make a source.
    // Getting an old one back would cut off a sound that should play to its end.
    EXPECT_NE(fresh, playing);
    EXPECT_NE(fresh, second);
    // The forgotten sources never come back: only the fresh one returns.
    harness.StepSeconds(3.5);
    EXPECT_FALSE(playing->isPlaying());
    // By now all three clips have ended, the longest after 3 s. A count of 1 shows that the two
    // forgotten sources were not taken back.
    EXPECT_EQ(manager->idleSourceCount(), 1);
    EXPECT_EQ(manager->PlaySE("hit", {0, 0, 0}, 0), fresh);
}

// A name is looked up in the packs in the order they were registered, and the first pack that has
// the name decides, even if what it holds there is not a clip.
TEST_F(AudioManagerEffectTest, SearchOrderAcrossPacksAndMissingClips) {
    struct Case {
        const char* name;
        float length;  // 0: none
    };
    const Case cases[] = {
        {"hit", 0.5f},   // in both: the first registered pack wins
        {"boss", 2.0f},  // only in the second
        {"note", 0.0f},  // the first pack's "note" is no clip: the search stops there
        {"nothing", 0.0f}, {"", 0.0f},
    };
    for (const Case& c : cases) {
        Ref<AudioClip> clip = manager->GetSE(c.name);
        // A null clip is mapped to length 0, so found and missing names share one comparison.
        EXPECT_EQ(clip ? clip->length() : 0.0f, c.length) << c.name;
    }
    EXPECT_EQ(Warnings("Get SE audio from asset bundle failed: note"), 1);
    EXPECT_EQ(Warnings("Get SE audio from asset bundle failed: nothing"), 1);

    // A missing name is not cached: each request searches and warns again, and plays nothing.
    EXPECT_EQ(manager->PlaySE("nothing", {0, 0, 0}, 0), nullptr);
    manager->PlayUISE("nothing", 0);
    EXPECT_FALSE(manager->PlayUniqueSE("nothing", 1, {0, 0, 0}, true, 0));
    // One warning from GetSE above and one from each of the three play calls make four.
    EXPECT_EQ(Warnings("Get SE audio from asset bundle failed: nothing"), 4);
    EXPECT_TRUE(manager->handedOutSources().empty());
    EXPECT_TRUE(manager->uniqueEffects().empty());

    // Found clips are cached: the same info comes back, until Clear.
    auto info = manager->GetAcInfo("boss");
    ASSERT_TRUE(info);
    // Looking a clip up is not a start. The initial time of -999 also keeps the first play from
    // ever being too soon: at 1 s of real time the gap is already 1000 s.
    EXPECT_EQ(info->lastPlayTime, -999.0f);
    EXPECT_EQ(manager->GetAcInfo("boss"), info);
    manager->Clear();
    EXPECT_NE(manager->GetAcInfo("boss"), info);
}

// The volume test comes before the search. The empty log proves it, since a search for "nothing"
// would have left a warning.
TEST_F(AudioManagerEffectTest, SilencedEffectsReturnAtOnceWithoutSearching) {
    manager->setSeVolume(0.0f);
    EXPECT_EQ(manager->PlaySE("nothing", {0, 0, 0}, 0), nullptr);
    manager->PlayUISE("nothing", 0);
    EXPECT_FALSE(manager->PlayUniqueUISE("nothing", 1, false, 0));
    EXPECT_EQ(manager->PlaySE("hit", {0, 0, 0}, 0), nullptr);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(manager->handedOutSources().empty());
    // Nothing was recorded either: with the volume back the effect plays at once.
    manager->setSeVolume(0.5f);
    // No time has passed since the muted "hit" at the same point, so a recorded start would refuse
    // this one.
    EXPECT_NE(manager->PlaySE("hit", {0, 0, 0}, 0), nullptr);
}

// A manager outlives scene loads while its sources can die with the scene, so it must check each
// source it holds before reusing or counting it.
TEST_F(AudioManagerEffectTest, SourcesGoneWithTheirSceneAreNeitherReusedNorCounted) {
    // The cap is fixed when a manager is made, and the fixture's manager already has its own. A
    // cap of 2 needs the old instance released, the static set, and then a new manager, in this
    // order.
    AudioManager::ResetInstance();
    AudioManager::maxSePoolSize = 2;
    auto object = SceneObject::Create("AudioManager");
    auto* small = object->AddComponent<AudioManager>();
    small->AddSearchBundle(packA);
    ASSERT_NE(small->PlaySE("hit", {0, 0, 0}, 0), nullptr);
    harness.StepSeconds(0.7);
    ASSERT_EQ(small->idleSourceCount(), 1);
    // The idle source is reused for a, and b is made new, which fills the cap of 2. A Ref turns
    // false once its object is destroyed, which the checks after the load rely on.
    Ref<AudioSource> a(small->PlaySE("long", {0, 0, 0}, 0));
    Ref<AudioSource> b(small->PlaySE("long", {100, 0, 0}, 0));
    ASSERT_EQ(small->handedOutSources().size(), 2u);
    ASSERT_NE(small->PlaySE("hit", {0, 0, 0}, 0), nullptr);  // the cap: cuts a off
    // Leaves one source of each sort for the scene load: a is idle after its 0.5 s clip, b is
    // still in its 3 s clip.
    harness.StepSeconds(0.7);
    ASSERT_EQ(small->idleSourceCount(), 1);  // a's hit ended; b plays on

    // Within the same frame, before any walk: the idle and the handed-out source are gone.
    SceneManager::LoadScene(
        SceneSource{nlohmann::json::parse(R"({"name": "Town", "objects": []})"), "test", {}});
    ASSERT_FALSE(a);
    ASSERT_FALSE(b);
    std::vector<AudioSource*> fresh;
    // No frame is stepped between the load and these calls, so PlaySE itself has to skip the dead
    // entries. If b still counted, one new source would fill the cap and the second call would
    // take a used one.
    for (float x : {0.0f, 100.0f}) fresh.push_back(small->PlaySE("long", {x, 0, 0}, 0));
    for (AudioSource* s : fresh) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->IsDestroyed());
        EXPECT_TRUE(s->isPlaying());
    }
    EXPECT_NE(fresh[0], fresh[1]) << "dead sources do not count against the cap";
    EXPECT_EQ(small->handedOutSources().size(), 2u);
    EXPECT_FALSE(small->IsDestroyed()) << "the manager survives scene loads";
}

}  // namespace
