#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "widgets/Tweener.h"

// Plays the tweens of one group under a target when clicked (or when told its trigger happened).
class PlayTween : public KestroEngine::Behaviour, public KestroEngine::IPointerClickHandler {
    KESTRO_COMPONENT(PlayTween)

public:
    PlayTween() = default;

    Tweener::Direction playDirection = Tweener::Direction::eForward;
    Tweener::Trigger trigger = Tweener::Trigger::eOnPointerClick;
    int32_t group = 0;

    // Whose subtree holds the tweens; the own transform when none was set.
    KestroEngine::Transform* target();
    // The target as set, null when none was.
    KestroEngine::Transform* assignedTarget() const { return mTarget ? mTarget.get() : nullptr; }
    // A different target forgets the tweens found under the old one.
    void setTarget(KestroEngine::Transform* target);
    // Every tween under the target, inactive ones included, found on first use and kept.
    const std::vector<KestroEngine::Ref<Tweener>>& tweenTarget();

    void OnPointerClick(KestroEngine::PointerEventData& eventData) override;
    void TriggerPlay(Tweener::Trigger happened);
    // Forward plays, toggle toggles, anything else plays backward; only tweens of `group`.
    void Play();
    void PlayDirection(bool forward);

    // The object's player (added when missing) aimed at the object itself, with that direction and group,
    // played at once.
    static PlayTween* Begin(KestroEngine::SceneObject* go, int32_t direction, int32_t group);

private:
    template <class F>
    void ForEachOfGroup(F&& f);

    KestroEngine::Ref<KestroEngine::Transform> mTarget;
    std::vector<KestroEngine::Ref<Tweener>> mTweenTarget;
    bool mCollected = false;
};
