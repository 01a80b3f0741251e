#include "widgets/TweenSliderWrap.h"

#include "bridge/Bridge.h"
#include "engine/ui/Slider.h"
#include "widgets/TweenSlider.h"

using KestroEngine::Slider;

namespace {

float WriteOnly(const TweenSlider&) {
    throw KestroLua::ScriptError("property 'sliderValue' of TweenSlider is write-only");
}

}  // namespace

void TweenSliderWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenSlider, Tweener>("TweenSlider")
        .Static("Begin", [](Slider& slider, float from, float to, float duration,
                            float delay) { return TweenSlider::Begin(&slider, from, to, duration, delay); })
        .Field("NeedCarry", &TweenSlider::NeedCarry)
        .Property("value", &TweenSlider::value, &TweenSlider::setValue)
        .Property("sliderValue", &WriteOnly, &TweenSlider::setSliderValue);
}
