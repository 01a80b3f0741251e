#pragma once

#include "engine/ui/Slider.h"
#include "widgets/Tweener.h"

// Runs the value of the slider on its object. With `NeedCarry` a value of 1 or more shows only its
// fraction, so a run past 1 fills and empties the bar again.
class TweenSlider : public Tweener {
    KESTRO_COMPONENT(TweenSlider)

public:
    TweenSlider() = default;

    float from = 0.0f;
    float to = 0.0f;
    bool NeedCarry = true;

    // The last value written, before the carry.
    float value() const noexcept { return mValue; }
    void setValue(float v);
    // Writes the slider's value as given, without the carry and without keeping it.
    void setSliderValue(float v);

    // The slider's object is the one tweened.
    static TweenSlider* Begin(KestroEngine::Slider* slider, float from, float to, float duration,
                              float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    // Looked up again on every write while missing.
    KestroEngine::Slider* FindSlider();

    float mValue = 0.0f;
    KestroEngine::Ref<KestroEngine::Slider> mSlider;
};
