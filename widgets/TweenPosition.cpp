#include "widgets/TweenPosition.h"

#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenPosition, &Tweener::StaticType(), [](auto& t) {
    t.Field("from", &TweenPosition::from)
        .Field("to", &TweenPosition::to)
        .Field("tweenDirection", &TweenPosition::tweenDirection);
})

void TweenPosition::CacheTransform() {
    if (mTransform) return;
    mTransform = Ref<Transform>(transform());
    mRectTransform = RefCast<RectTransform>(mTransform);
    mIs3D = !mRectTransform;
}

Vector3 TweenPosition::value() {
    CacheTransform();
    if (!mIs3D) {
        if (!mRectTransform) return Vector3::zero();
        const Vector2 p = mRectTransform->anchoredPosition();
        return {p.x, p.y, 0.0f};
    }
    return mTransform ? mTransform->localPosition() : Vector3::zero();
}

void TweenPosition::setValue(const Vector3& v) {
    CacheTransform();
    if (!mTransform) return;
    const Vector3 current = mIs3D ? mTransform->localPosition() : mRectTransform->anchoredPosition3D();
    Vector3 p;
    for (int axis = 0; axis < 3; ++axis) p[axis] = tweenDirection[axis] == 0.0f ? current[axis] : v[axis];
    if (mIs3D)
        mTransform->setLocalPosition(p);
    else
        mRectTransform->setAnchoredPosition(Vector2(p.x, p.y));
}

void TweenPosition::OnUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenPosition* TweenPosition::Begin(SceneObject* go, const Vector3& from, const Vector3& to, float duration,
                                    float delay) {
    TweenPosition* tween = Tweener::Begin<TweenPosition>(go, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
