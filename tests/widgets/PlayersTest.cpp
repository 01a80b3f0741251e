/*
 * Tests the components that start groups of tweens: PlayTween, driven by calls or pointer
 * triggers, and ToggleTween, driven by a Toggle. Each test hangs idle scale tweens under an
 * object, lets a player act, and reads which tweens became enabled, the sign of their step and the
 * factor they reach once time has passed. The last test checks that the widget types can be found
 * and created by name.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Toggle.h"
#include "tests/widgets/TweenFixture.h"
#include "widgets/PlayTween.h"
#include "widgets/ToggleTween.h"
#include "widgets/TweenScale.h"
#include "widgets/WidgetTypes.h"

namespace {

using namespace KestroEngine;
using WidgetTest::TweenFixture;

// An enabled tween is a running one, so the tests read enabled() as "the player started it".
class PlayersTest : public TweenFixture {
protected:
    // A finished scale tween at factor 0 under `parent`, in `group`.
    TweenScale* IdleTween(SceneObject* parent, int group, bool active = true) {
        Ref<SceneObject> child = SceneObject::Create("tween");
        child->transform().SetParent(&parent->transform(), false);
        child->SetActive(active);
        TweenScale* tween = child->AddComponent<TweenScale>();
        tween->tweenGroup = group;
        // Shorter than the 0.3 s the tests step, so a started tween has reached its end by then.
        tween->duration = 0.2f;
        // Switched off so that it stays at factor 0 until a player starts it.
        tween->setEnabled(false);
        return tween;
    }
};

TEST_F(PlayersTest, PlayTweenPlaysOnlyItsGroupAndKeepsWhatItFound) {
    SceneObject* root = NewObject("root");
    TweenScale* mine = IdleTween(root, 1);
    TweenScale* hidden = IdleTween(root, 1, false);
    TweenScale* other = IdleTween(root, 0);
    PlayTween* player = root->AddComponent<PlayTween>();
    player->group = 1;

    PointerEventData click;
    // No trigger was set, so this also shows that a click is the default one.
    player->OnPointerClick(click);
    EXPECT_TRUE(mine->enabled());
    EXPECT_TRUE(hidden->enabled());  // inactive tweens are found too
    EXPECT_FALSE(other->enabled());
    // The search collects the tweens of all groups, and the group is compared only when playing:
    // `other` is in the list but was not started.
    EXPECT_EQ(player->tweenTarget().size(), 3u);

    StepSeconds(0.3);
    EXPECT_EQ(mine->factor(), 1.0f);
    // Added after the first play has filled the list. The next Play reuses that list, so this
    // tween stays idle although its group matches.
    TweenScale* late = IdleTween(root, 1);
    player->playDirection = Tweener::Direction::eReverse;
    player->Play();
    // A negative step means the tween runs backward, from 1 to 0.
    EXPECT_LT(mine->amountPerDelta(), 0.0f);
    EXPECT_FALSE(late->enabled());
    StepSeconds(0.3);
    EXPECT_EQ(mine->factor(), 0.0f);
}

TEST_F(PlayersTest, PlayTweenToggleAndTriggers) {
    SceneObject* root = NewObject("root");
    TweenScale* a = IdleTween(root, 0);
    TweenScale* b = IdleTween(root, 0);
    // Puts the two tweens at opposite ends, so toggling must send each one its own way: a from 0
    // to 1, b from 1 to 0.
    b->Play(true);
    StepSeconds(0.3);  // b at 1, a at 0
    PlayTween* player = root->AddComponent<PlayTween>();
    player->playDirection = Tweener::Direction::eToggle;
    player->trigger = Tweener::Trigger::eOnPointerDown;

    PointerEventData click;
    player->OnPointerClick(click);  // not its trigger
    EXPECT_FALSE(a->enabled());
    // TriggerPlay starts the tweens only when given the player's own trigger, here pointer down.
    player->TriggerPlay(Tweener::Trigger::eOnPointerDown);
    StepSeconds(0.3);
    EXPECT_EQ(a->factor(), 1.0f);
    EXPECT_EQ(b->factor(), 0.0f);

    // False plays backward, taking a from 1 to 0.
    player->PlayDirection(false);
    StepSeconds(0.3);
    EXPECT_EQ(a->factor(), 0.0f);
}

TEST_F(PlayersTest, PlayTweenBeginAimsAtItsOwnObject) {
    SceneObject* root = NewObject("root");
    TweenScale* inside = IdleTween(root, 3);
    SceneObject* elsewhere = NewObject("elsewhere");
    TweenScale* outside = IdleTween(elsewhere, 3);

    PlayTween* player = root->AddComponent<PlayTween>();
    player->setTarget(&elsewhere->transform());
    // Reading the list fills it for the old target. Begin must drop it, or it would go on to play
    // `outside`.
    EXPECT_EQ(player->tweenTarget().size(), 1u);  // found under the old target first
    // Begin returns the player already on the object instead of adding a second one, and points it
    // back at that object.
    EXPECT_EQ(PlayTween::Begin(root, static_cast<int>(Tweener::Direction::eForward), 3), player);
    EXPECT_TRUE(inside->enabled());
    EXPECT_FALSE(outside->enabled());
    // A null object gives null.
    EXPECT_EQ(PlayTween::Begin(nullptr, 1, 0), nullptr);

    // Without a target a player uses its own object.
    SceneObject* bare = NewObject("bare");
    TweenScale* own = IdleTween(bare, 0);
    bare->AddComponent<PlayTween>()->Play();
    EXPECT_TRUE(own->enabled());
}

TEST_F(PlayersTest, ToggleTweenFollowsTheToggle) {
    SceneObject* root = NewUiObject("switch");
    Toggle* toggle = root->AddComponent<Toggle>();
    // Off before the player exists, so the first frame has a known state to follow.
    toggle->SetIsOnWithoutNotify(false);
    TweenScale* tween = IdleTween(root, 2);
    TweenScale* other = IdleTween(root, 0);
    ToggleTween* player = root->AddComponent<ToggleTween>();
    player->group = 2;
    Step();  // first frame: plays backward with the toggle's state
    EXPECT_LT(tween->amountPerDelta(), 0.0f);

    // setIsOn notifies listeners, which is how the player learns of the change and plays forward.
    toggle->setIsOn(true);
    StepSeconds(0.3);
    EXPECT_EQ(tween->factor(), 1.0f);
    EXPECT_FALSE(other->enabled());
    toggle->setIsOn(false);
    StepSeconds(0.3);
    EXPECT_EQ(tween->factor(), 0.0f);

    // Once the player is gone the toggle no longer reaches it.
    DestroyImmediate(player);
    // The tween had finished and was idle, so it would be enabled again if the toggle still called
    // the destroyed player.
    toggle->setIsOn(true);
    EXPECT_FALSE(tween->enabled());
}

TEST_F(PlayersTest, WidgetTypesAreKnownByName) {
    RegisterWidgetTypes();
    for (const char* name : {"TweenAlpha", "TweenColor", "TweenLayoutElement", "TweenPosition", "TweenRect",
                             "TweenRotation", "TweenScale", "TweenShake", "TweenSlider", "TweenText",
                             "TweenBezier", "PlayTween", "ToggleTween"}) {
        const TypeInfo* type = TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->creatable()) << name;
    }
    // The base type is registered so that IsA can relate the tweens to it, but it cannot be
    // created itself.
    const TypeInfo* base = TypeRegistry::Find("Tweener");
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->creatable());
    EXPECT_TRUE(TypeRegistry::Find("TweenShake")->IsA(*base));

    SceneObject* go = NewObject();
    // Adding by name must yield the real C++ type, which the cast confirms.
    EXPECT_NE(dynamic_cast<TweenScale*>(go->AddComponent("TweenScale")), nullptr);
}

}  // namespace
