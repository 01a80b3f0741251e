#include "widgets/TweenShake.h"

#include "engine/core/Serialization.h"
#include "engine/math/Random.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenShake, &Tweener::StaticType(), [](auto& t) {
    t.Field("is3D", &TweenShake::is3D)
        .Field("limit", &TweenShake::limit)
        .Field("isLocal", &TweenShake::isLocal)
        .Field("shakeType", &TweenShake::shakeType);
})

Transform* TweenShake::target() {
    if (!mTarget) {
        mTarget = Ref<Transform>(transform());
        if (!mTarget) return nullptr;
        mRectTransform = RefCast<RectTransform>(mTarget);
        if (mRectTransform) is3D = false;
        CacheTargetInfo();
    }
    return mTarget.get();
}

void TweenShake::CacheTargetInfo() {
    Transform* t = target();
    if (!t) return;
    localPosition = t->localPosition();
    position = t->position();
    localScale = t->localScale();
    localEulerAngles = t->localEulerAngles();
    eulerAngles = t->eulerAngles();
    if (mRectTransform) anchoredPosition3D = mRectTransform->anchoredPosition3D();
}

void TweenShake::setValue(const Vector3& offset) {
    mValue = offset;
    Shake();
}

void TweenShake::Shake() {
    Transform* t = target();
    if (!t) return;
    switch (shakeType) {
        case ShakeType::eScale:
            t->setLocalScale(localScale + mValue);
            break;
        case ShakeType::ePosition:
            if (!isLocal)
                t->setPosition(position + mValue);
            else if (mRectTransform)
                mRectTransform->setAnchoredPosition3D(anchoredPosition3D + mValue);
            else
                t->setLocalPosition(localPosition + mValue);
            break;
        default:
            if (isLocal)
                t->setLocalEulerAngles(localEulerAngles + mValue);
            else
                t->setEulerAngles(eulerAngles + mValue);
            break;
    }
}

void TweenShake::OnUpdate(float factor, bool) {
    const float k = 1.0f - factor;
    Vector3 offset;
    for (int axis = 0; axis < 3; ++axis) {
        const float reach = limit[axis] * k;
        offset[axis] = Random::Range(-reach, reach);
    }
    setValue(offset);
}

TweenShake* TweenShake::Begin(SceneObject* go, const Vector3& amplitude, float duration, float delay) {
    TweenShake* tween = Tweener::Begin<TweenShake>(go, duration);
    if (!tween) return nullptr;
    tween->limit = amplitude;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
