#include "widgets/TweenRect.h"

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenRect, &Tweener::StaticType(),
                   [](auto& t) { t.Field("from", &TweenRect::from).Field("to", &TweenRect::to); })

void TweenRect::setValue(const Vector2& v) {
    mValue = v;
    if (!mRectTransform) mRectTransform = Ref<RectTransform>(dynamic_cast<RectTransform*>(transform()));
    if (mRectTransform) {
        mRectTransform->setSizeDelta(v);
    } else if (!mReportedMissing) {
        mReportedMissing = true;
        Log::Warning("'TweenRect' can't find 'RectTransform' on " + Path());
    }
}

void TweenRect::OnUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenRect* TweenRect::Begin(RectTransform* rectTransform, const Vector2& from, const Vector2& to,
                            float duration, float delay) {
    TweenRect* tween =
        Tweener::Begin<TweenRect>(rectTransform ? rectTransform->sceneObject() : nullptr, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
