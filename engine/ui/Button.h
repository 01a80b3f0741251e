#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

// Raises `onClick` when clicked (pressed and released on it with the left button) or submitted, while
// active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    KESTRO_COMPONENT(Button)

public:
    Button() = default;

    UIEvent<>& onClick() noexcept { return m_OnClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();

    UIEvent<> m_OnClick;
};

}  // namespace KestroEngine
