#pragma once

#include "engine/ui/Slider.h"
#include "script/SystemDelegates.h"

// A slider that moves only by dragging (a press alone leaves the value) and reports each drag.
class UISlider : public KestroEngine::Slider {
    KESTRO_COMPONENT(UISlider)

public:
    UISlider() = default;

    System::Action onDrag;

    void OnPointerDown(KestroEngine::PointerEventData& eventData) override;
    void OnDrag(KestroEngine::PointerEventData& eventData) override;
};
