#include "widgets/TweenSlider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenSlider, &Tweener::StaticType(), [](auto& t) {
    t.Field("from", &TweenSlider::from)
        .Field("to", &TweenSlider::to)
        .Field("NeedCarry", &TweenSlider::NeedCarry);
})

Slider* TweenSlider::FindSlider() {
    if (mSlider) return mSlider.get();
    if (sceneObject()) mSlider = Ref<Slider>(sceneObject()->GetComponent<Slider>());
    if (!mSlider) {
        Log::Error("'uTweenSlider' can't find 'Slider'");
        return nullptr;
    }
    return mSlider.get();
}

void TweenSlider::setValue(float v) {
    mValue = v;
    Slider* slider = FindSlider();
    if (!slider) return;
    const bool carry = std::isfinite(v) && (NeedCarry ? v >= 1.0f : v > 1.0f);
    slider->setValue(carry ? v - std::floor(v) : v);
}

void TweenSlider::setSliderValue(float v) {
    if (Slider* slider = FindSlider()) slider->setValue(v);
}

void TweenSlider::OnUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenSlider* TweenSlider::Begin(Slider* slider, float from, float to, float duration, float delay) {
    TweenSlider* tween = Tweener::Begin<TweenSlider>(slider ? slider->sceneObject() : nullptr, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
