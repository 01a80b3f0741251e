#pragma once

#include <cstdint>

#include "engine/ui/LayoutElement.h"
#include "widgets/Tweener.h"

// Animates one size of the layout element on its object, chosen by `tweenType`. Without a layout element
// it only keeps the value (and says so once).
class TweenLayoutElement : public Tweener {
    KESTRO_COMPONENT(TweenLayoutElement)

public:
    enum class Element : int32_t {
        MinWidth = 0,
        MinHeight = 1,
        PreferredWidth = 2,
        PreferredHeight = 3,
        FlexibleWidth = 4,
        FlexibleHeight = 5,
    };

    TweenLayoutElement() = default;

    float from = 0.0f;
    float to = 0.0f;
    Element tweenType = Element::PreferredHeight;

    // The last value written.
    float value() const noexcept { return mValue; }
    void setValue(float v);

    static TweenLayoutElement* Begin(KestroEngine::SceneObject* go, float from, float to, float duration,
                                     float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    float mValue = 0.0f;
    KestroEngine::Ref<KestroEngine::LayoutElement> mLayoutElement;
    bool mReportedMissing = false;
};
