#include "ui/UISlider.h"

#include "engine/core/Serialization.h"

KESTRO_DEFINE_TYPE(UISlider, &KestroEngine::Slider::StaticType(), [](auto&) {})

void UISlider::OnPointerDown(KestroEngine::PointerEventData&) {}

void UISlider::OnDrag(KestroEngine::PointerEventData& eventData) {
    Slider::OnDrag(eventData);
    if (onDrag) onDrag();
}
