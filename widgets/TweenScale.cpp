#include "widgets/TweenScale.h"

#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenScale, &Tweener::StaticType(),
                   [](auto& t) { t.Field("from", &TweenScale::from).Field("to", &TweenScale::to); })

void TweenScale::setValue(const Vector3& v) {
    mValue = v;
    if (!mTransform) mTransform = Ref<Transform>(transform());
    if (mTransform) mTransform->setLocalScale(v);
}

void TweenScale::OnUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenScale* TweenScale::Begin(SceneObject* go, const Vector3& from, const Vector3& to, float duration,
                              float delay) {
    TweenScale* tween = Tweener::Begin<TweenScale>(go, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
