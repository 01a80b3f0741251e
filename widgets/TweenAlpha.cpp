#include "widgets/TweenAlpha.h"

#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenAlpha, &Tweener::StaticType(),
                   [](auto& t) { t.Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to); })

CanvasGroup* TweenAlpha::CachedCanvasGroup() {
    if (mCanvasGroup) return mCanvasGroup.get();
    SceneObject* owner = sceneObject();
    if (!owner || owner->IsDestroyed()) return nullptr;
    mTransform = Ref<Transform>(transform());
    mCanvasGroup = Ref<CanvasGroup>(owner->GetOrAddComponent<CanvasGroup>());
    return mCanvasGroup.get();
}

void TweenAlpha::setValue(float alpha) {
    mAlpha = alpha;
    if (CanvasGroup* group = CachedCanvasGroup()) group->setAlpha(alpha);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenAlpha* TweenAlpha::Begin(SceneObject* go, float from, float to, float duration, float delay) {
    TweenAlpha* tween = Tweener::Begin<TweenAlpha>(go, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
