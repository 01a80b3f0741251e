#include "widgets/TweenLayoutElement.h"

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenLayoutElement, &Tweener::StaticType(), [](auto& t) {
    t.Field("from", &TweenLayoutElement::from)
        .Field("to", &TweenLayoutElement::to)
        .Field("tweenType", &TweenLayoutElement::tweenType);
})

void TweenLayoutElement::setValue(float v) {
    mValue = v;
    if (!mLayoutElement && sceneObject())
        mLayoutElement = Ref<LayoutElement>(sceneObject()->GetComponent<LayoutElement>());
    if (!mLayoutElement) {
        if (!mReportedMissing) {
            mReportedMissing = true;
            Log::Warning("'TweenLayoutElement' can't find 'LayoutElement' on " + Path());
        }
        return;
    }
    switch (tweenType) {
        case Element::MinWidth:
            mLayoutElement->setMinWidth(v);
            break;
        case Element::MinHeight:
            mLayoutElement->setMinHeight(v);
            break;
        case Element::PreferredWidth:
            mLayoutElement->setPreferredWidth(v);
            break;
        case Element::PreferredHeight:
            mLayoutElement->setPreferredHeight(v);
            break;
        case Element::FlexibleWidth:
            mLayoutElement->setFlexibleWidth(v);
            break;
        case Element::FlexibleHeight:
            mLayoutElement->setFlexibleHeight(v);
            break;
        default:
            break;  // an unknown size only keeps the value
    }
}

void TweenLayoutElement::OnUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenLayoutElement* TweenLayoutElement::Begin(SceneObject* go, float from, float to, float duration,
                                              float delay) {
    TweenLayoutElement* tween = Tweener::Begin<TweenLayoutElement>(go, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
