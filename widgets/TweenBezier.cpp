#include "widgets/TweenBezier.h"

#include "engine/core/Serialization.h"
#include "engine/math/Mathf.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenBezier, &Tweener::StaticType(), [](auto& t) {
    t.Property(
         "target", [](const TweenBezier& b) { return Ref<Transform>(b.target()); },
         [](TweenBezier& b, Ref<Transform> target) { b.setTarget(target.get()); })
        .Field("p0", &TweenBezier::p0)
        .Field("p1", &TweenBezier::p1)
        .Field("p2", &TweenBezier::p2)
        .Field("p3", &TweenBezier::p3)
        .Field("isWorld", &TweenBezier::isWorld)
        .Field("from", &TweenBezier::from)
        .Field("to", &TweenBezier::to);
})

Transform* TweenBezier::target() const {
    if (mTarget.holds()) return mTarget ? mTarget.get() : nullptr;
    return transform();
}

void TweenBezier::setTValue(float t) {
    mTValue = t;
    Transform* moved = target();
    if (!moved) return;
    const Vector3 point = GetBezierPoint(t);
    if (isWorld)
        moved->setPosition(point);
    else
        moved->setLocalPosition(point);
}

Vector3 TweenBezier::GetBezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                    const Vector3& p3) {
    const float u = 1.0f - t;
    return u * u * u * p0 + u * u * 3.0f * t * p1 + t * t * (u * 3.0f) * p2 + t * t * t * p3;
}

void TweenBezier::OnUpdate(float factor, bool) {
    setTValue(Mathf::Clamp01(from + (to - from) * factor));
}

TweenBezier* TweenBezier::Begin(SceneObject* go, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                const Vector3& p3, float duration, float delay) {
    TweenBezier* tween = Tweener::Begin<TweenBezier>(go, duration);
    if (!tween) return nullptr;
    tween->p0 = p0;
    tween->p1 = p1;
    tween->p2 = p2;
    tween->p3 = p3;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
