#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"

// Put on selectable elements of a window: while its element is selected, Tab moves the keyboard focus to
// the selectable below it, Shift+Tab to the one above. Host-only.
class InputNavigator : public KestroEngine::ScriptComponent,
                       public KestroEngine::ISelectHandler,
                       public KestroEngine::IDeselectHandler {
    KESTRO_COMPONENT(InputNavigator)

public:
    InputNavigator();

    bool isSelect() const noexcept { return _isSelect; }

    void OnSelect(KestroEngine::BaseEventData& eventData) override;
    void OnDeselect(KestroEngine::BaseEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    KestroEngine::Ref<KestroEngine::EventSystem> _system;
    bool _isSelect = false;
    // The frame in which a Tab moved the focus here.
    int64_t m_arrivedFrame = -1;
};
