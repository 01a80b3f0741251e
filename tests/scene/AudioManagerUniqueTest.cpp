/*
 * Checks the effects of which one group can have only one at a time. PlayUniqueSE (3D) and
 * PlayUniqueUISE (2D) give each effect a scene object of its own, named after kind and group
 * number, and that name is the key that blocks or replaces the next one. The object is destroyed
 * after its delay plus clip length, which frees the group without a call. These effects share the
 * clip lookup and the effect volume with pooled ones, but neither the source pool nor the repeat
 * rule.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/scene/AudioTestPack.h"

using namespace KestroEngine;
using AudioTest::AudioManagerTest;

namespace {

class AudioManagerUniqueTest : public AudioManagerTest {
protected:
    // The sounding source of a group's live object, or nullptr.
    AudioSource* GroupSource(const std::string& key) {
        // Entries of destroyed objects can stay in the list until the manager's next walk, so each
        // is tested before its name is read.
        for (const auto& object : manager->uniqueEffects())
            if (object && object->name() == key) return object->GetComponent<AudioSource>();
        return nullptr;
    }
};

TEST_F(AudioManagerUniqueTest, OneEffectPerGroupBlockedOrReplaced) {
    ASSERT_TRUE(manager->PlayUniqueSE("long", 3, {1, 2, 3}, false, 0));
    // Held as a Ref and not as a plain pointer, since the last check asks about the source after
    // its object has been destroyed.
    Ref<AudioSource> first(GroupSource("SE_3d_Unique_3"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FLOAT_EQ(first->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(first->minDistance(), 4.0f);
    EXPECT_FLOAT_EQ(first->maxDistance(), 8.0f);
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(manager->handedOutSources().empty()) << "unique effects use no pool source";

    harness.Step();
    // The fourth argument decides: false leaves a live effect alone and refuses the new one, true
    // puts the new one in its place.
    EXPECT_FALSE(manager->PlayUniqueSE("hit", 3, {0, 0, 0}, false, 0));
    EXPECT_EQ(first->clip()->length(), 3.0f) << "blocked: the old effect plays on";
    EXPECT_EQ(manager->uniqueEffects().size(), 1u);

    // The same group number of the 2D kind is another group; groups also differ by number and sign.
    EXPECT_TRUE(manager->PlayUniqueUISE("hit", 3, false, 0));
    AudioSource* flat = GroupSource("SE_2d_Unique_3");
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->spatialBlend(), 0.0f);
    EXPECT_TRUE(manager->PlayUniqueSE("hit", -3, {0, 0, 0}, false, 0));
    // The sign is part of the key, so -3 and 3 don't block each other.
    EXPECT_NE(GroupSource("SE_3d_Unique_-3"), nullptr);

    ASSERT_TRUE(manager->PlayUniqueSE("hit", 3, {0, 0, 0}, true, 0));
    EXPECT_FALSE(first->isPlaying()) << "replaced: the old sound stops at once";
    AudioSource* second = GroupSource("SE_3d_Unique_3");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_TRUE(second->isPlaying());
    harness.Step();
    // The sound stops in the call itself, but the object goes only with the frame. The Ref still
    // holds something that now reads as false.
    EXPECT_TRUE(first.holds() && !first) << "the replaced object is destroyed";
}

TEST_F(AudioManagerUniqueTest, AReplaceWithNothingToPlayStillStopsTheGroup) {
    ASSERT_TRUE(manager->PlayUniqueUISE("long", 7, false, 0));
    AudioSource* old = GroupSource("SE_2d_Unique_7");
    ASSERT_NE(old, nullptr);
    // The old effect is stopped before it is known whether there is a new one, so false here means
    // only that nothing new started. An empty name with replace set thus works as a stop for the
    // group.
    EXPECT_FALSE(manager->PlayUniqueUISE("", 7, true, 0));
    EXPECT_FALSE(old->isPlaying());
    EXPECT_EQ(GroupSource("SE_2d_Unique_7"), nullptr);
    // Within the same frame the group is free again.
    EXPECT_TRUE(manager->PlayUniqueUISE("hit", 7, false, 0));
}

TEST_F(AudioManagerUniqueTest, TheGroupFreesItselfWhenTheClipEnds) {
    ASSERT_TRUE(manager->PlayUniqueSE("hit", 1, {0, 0, 0}, false, 0));
    harness.StepSeconds(0.3);
    // At 0.3 s the 0.5 s clip is still running and the group is blocked; at 0.6 s its object is
    // gone.
    EXPECT_FALSE(manager->PlayUniqueSE("hit", 1, {0, 0, 0}, false, 0));
    harness.StepSeconds(0.3);
    EXPECT_TRUE(manager->PlayUniqueSE("hit", 1, {0, 0, 0}, false, 0)) << "destroyed after the clip length";
    EXPECT_EQ(manager->uniqueEffects().size(), 1u) << "the gone entry was dropped on the walk";

    // A delayed one lives for its delay plus its clip.
    ASSERT_TRUE(manager->PlayUniqueUISE("hit", 2, false, 0.5f));
    AudioSource* delayed = GroupSource("SE_2d_Unique_2");
    ASSERT_NE(delayed, nullptr);
    harness.StepSeconds(0.8);
    // Delay and clip add up to 1.0 s. At 0.8 s the effect is about 0.3 s into its clip and still
    // blocks; at 1.1 s the group is free. A lifetime of the clip length alone would have cut it
    // off as it began.
    EXPECT_FALSE(manager->PlayUniqueUISE("hit", 2, false, 0));
    EXPECT_GT(delayed->time(), 0.0f);
    harness.StepSeconds(0.3);
    EXPECT_TRUE(manager->PlayUniqueUISE("hit", 2, false, 0));
}

TEST_F(AudioManagerUniqueTest, UniqueEffectsIgnoreTheRepeatRuleAndClearFreesTheirGroups) {
    ASSERT_NE(manager->PlaySE("hit", {0, 0, 0}, 0), nullptr);
    // Same clip, same point and same moment as the pooled start above, which would refuse another
    // pooled one, as the PlaySE two lines on shows.
    EXPECT_TRUE(manager->PlayUniqueSE("hit", 1, {0, 0, 0}, false, 0));
    EXPECT_TRUE(manager->PlayUniqueSE("hit", 2, {0, 0, 0}, false, 0));
    EXPECT_EQ(manager->PlaySE("hit", {0, 0, 0}, 0), nullptr) << "nor do they record a start";

    AudioSource* kept = GroupSource("SE_3d_Unique_1");
    ASSERT_NE(kept, nullptr);
    // Clear drops the entries but not the objects, so for a while two sounds of group 1 can be
    // heard together.
    manager->Clear();
    EXPECT_TRUE(manager->PlayUniqueSE("hit", 1, {0, 0, 0}, false, 0)) << "no longer blocked";
    EXPECT_TRUE(kept->isPlaying()) << "the forgotten one plays until its timed end";

    manager->setSeVolume(0.0f);
    EXPECT_FALSE(manager->PlayUniqueSE("hit", 5, {0, 0, 0}, false, 0));
    // A volume of 0 ends the call before any object is made, so a muted effect doesn't occupy its
    // group.
    EXPECT_EQ(GroupSource("SE_3d_Unique_5"), nullptr);
}

}  // namespace
