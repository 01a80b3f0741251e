#include "widgets/TweenRotation.h"

#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenRotation, &Tweener::StaticType(),
                   [](auto& t) { t.Field("from", &TweenRotation::from).Field("to", &TweenRotation::to); })

Transform* TweenRotation::CachedTransform() {
    if (!mTransform) mTransform = Ref<Transform>(transform());
    return mTransform ? mTransform.get() : nullptr;
}

Quaternion TweenRotation::QuaternionValue() {
    Transform* t = CachedTransform();
    return t ? t->localRotation() : Quaternion::identity();
}

void TweenRotation::setQuaternionValue(const Quaternion& q) {
    if (Transform* t = CachedTransform()) t->setLocalRotation(q);
}

void TweenRotation::OnUpdate(float factor, bool) {
    mValue = Vector3::Lerp(from, to, factor);
    setQuaternionValue(Quaternion::Euler(mValue));
}

TweenRotation* TweenRotation::Begin(SceneObject* go, const Vector3& from, const Vector3& to, float duration,
                                    float delay) {
    TweenRotation* tween = Tweener::Begin<TweenRotation>(go, duration);
    if (!tween) return nullptr;
    tween->setQuaternionValue(Quaternion::Euler(from));
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
