#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "widgets/Tweener.h"

// Plays the tweens of one group under a target forward or backward with the state of the toggle control
// on its object.
class ToggleTween : public KestroEngine::Behaviour {
    KESTRO_COMPONENT(ToggleTween)

public:
    ToggleTween() = default;
    ~ToggleTween() override;

    int32_t group = 0;

    // Whose subtree holds the tweens; the own transform when none was set (and then kept).
    KestroEngine::Transform* target();
    KestroEngine::Transform* assignedTarget() const { return mTarget ? mTarget.get() : nullptr; }
    // A different target forgets the tweens found under the old one.
    void setTarget(KestroEngine::Transform* target);

    void DoToggle(bool state);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    const std::vector<KestroEngine::Ref<Tweener>>& tweenTarget();
    void StopListening();

    KestroEngine::Ref<KestroEngine::Transform> mTarget;
    std::vector<KestroEngine::Ref<Tweener>> mTweenTarget;
    bool mCollected = false;
    // The toggle heard, so its listener goes with this component.
    KestroEngine::Ref<KestroEngine::Component> mToggle;
    KestroEngine::ListenerId mListener = 0;
};
