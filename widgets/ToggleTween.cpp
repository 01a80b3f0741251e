#include "widgets/ToggleTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Toggle.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(ToggleTween, &Behaviour::StaticType(), [](auto& t) {
    t.Property(
         "target", [](const ToggleTween& p) { return Ref<Transform>(p.assignedTarget()); },
         [](ToggleTween& p, Ref<Transform> target) { p.setTarget(target.get()); })
        .Field("group", &ToggleTween::group);
})

ToggleTween::~ToggleTween() {
    StopListening();
}

Transform* ToggleTween::target() {
    if (!mTarget) mTarget = Ref<Transform>(transform());
    return mTarget ? mTarget.get() : nullptr;
}

void ToggleTween::setTarget(Transform* target) {
    if (mTarget.get() == target) return;
    mTarget = Ref<Transform>(target);
    mTweenTarget.clear();
    mCollected = false;
}

const std::vector<Ref<Tweener>>& ToggleTween::tweenTarget() {
    if (mCollected) return mTweenTarget;
    Transform* root = target();
    if (!root || !root->sceneObject()) return mTweenTarget;
    mCollected = true;
    for (Tweener* tween : root->sceneObject()->GetComponentsInChildren<Tweener>(true))
        mTweenTarget.emplace_back(tween);
    return mTweenTarget;
}

void ToggleTween::Start() {
    Toggle* toggle = sceneObject() ? sceneObject()->GetComponent<Toggle>() : nullptr;
    if (!toggle) return;
    StopListening();
    mToggle = Ref<Component>(toggle);
    // Removed again when this component goes (OnDestroy), so the toggle never calls a dead listener.
    mListener = toggle->onValueChanged().AddListener([this](bool state) { DoToggle(state); });
    DoToggle(toggle->isOn());
}

void ToggleTween::OnDestroy() {
    StopListening();
}

void ToggleTween::StopListening() {
    if (auto* toggle = dynamic_cast<Toggle*>(mToggle.get()); toggle && mListener != 0)
        toggle->onValueChanged().RemoveListener(mListener);
    mToggle = nullptr;
    mListener = 0;
}

void ToggleTween::DoToggle(bool state) {
    const std::vector<Ref<Tweener>> tweens = tweenTarget();
    for (const Ref<Tweener>& tween : tweens)
        if (tween && tween->tweenGroup == group) tween->Play(state);
}
