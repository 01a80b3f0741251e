/*
 * Finds the tweens below a target once, keeps the list, and drives those of the matching group
 * when a click or a reported trigger equals the configured one. Play and PlayDirection both go
 * through ForEachOfGroup, which asks tweenTarget() for the list and filters it by group. The list
 * stays valid until setTarget is given a different target, which empties it for the next search.
 */
#include "widgets/PlayTween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(PlayTween, &Behaviour::StaticType(), [](auto& t) {
    t.Property(
         "target", [](const PlayTween& p) { return Ref<Transform>(p.assignedTarget()); },
         [](PlayTween& p, Ref<Transform> target) { p.setTarget(target.get()); })
        .Field("playDirection", &PlayTween::playDirection)
        .Field("trigger", &PlayTween::trigger)
        .Field("group", &PlayTween::group);
})

Transform* PlayTween::target() {
    if (!mTarget) mTarget = Ref<Transform>(transform());
    return mTarget ? mTarget.get() : nullptr;
}

void PlayTween::setTarget(Transform* target) {
    if (mTarget.get() == target) return;
    mTarget = Ref<Transform>(target);
    mTweenTarget.clear();
    mCollected = false;
}

const std::vector<Ref<Tweener>>& PlayTween::tweenTarget() {
    if (mCollected) return mTweenTarget;
    Transform* root = target();
    // Without a root nothing is marked as collected, so a later call searches again.
    if (!root || !root->sceneObject()) return mTweenTarget;
    mCollected = true;
    // Tweens added below the target after this point are not seen until the target changes.
    for (Tweener* tween : root->sceneObject()->GetComponentsInChildren<Tweener>(true))
        mTweenTarget.emplace_back(tween);
    return mTweenTarget;
}

template <class F>
void PlayTween::ForEachOfGroup(F&& f) {
    // A copy: a tween's callback may change this player's target.
    const std::vector<Ref<Tweener>> tweens = tweenTarget();
    // A reference can have gone null since the search, hence the check. The group is read again
    // for each tween, so a callback that changes it affects the rest of the loop.
    for (const Ref<Tweener>& tween : tweens)
        if (tween && tween->tweenGroup == group) f(*tween);
}

void PlayTween::OnPointerClick(PointerEventData&) {
    if (trigger == Tweener::Trigger::eOnPointerClick) Play();
}

void PlayTween::TriggerPlay(Tweener::Trigger happened) {
    if (happened == trigger) Play();
}

void PlayTween::Play() {
    switch (playDirection) {
        case Tweener::Direction::eForward:
            ForEachOfGroup([](Tweener& t) { t.Play(true); });
            break;
        case Tweener::Direction::eToggle:
            ForEachOfGroup([](Tweener& t) { t.Toggle(); });
            break;
        default:
            ForEachOfGroup([](Tweener& t) { t.Play(false); });
            break;
    }
}

void PlayTween::PlayDirection(bool forward) {
    ForEachOfGroup([forward](Tweener& t) { t.Play(forward); });
}

PlayTween* PlayTween::Begin(SceneObject* go, int32_t direction, int32_t group) {
    if (!go || go->IsDestroyed()) {
        Log::Error("Unable to add PlayTween to null");
        return nullptr;
    }
    PlayTween* player = go->GetOrAddComponent<PlayTween>();
    // Group, target and direction must be in place before Play, which reads all three. A player
    // already on the object is reused and its settings are overwritten.
    player->group = group;
    player->setTarget(&go->transform());
    player->playDirection = static_cast<Tweener::Direction>(direction);
    player->Play();
    return player;
}
