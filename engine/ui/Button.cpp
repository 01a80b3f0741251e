/*
 * Sends left clicks and submits through one Press, which checks that the button is active and
 * interactable at that moment before invoking onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Button, &Selectable::StaticType(), [](auto& t) { t.Field("onClick", &Button::m_OnClick); })

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

}  // namespace KestroEngine
