#pragma once

#include "engine/core/ScriptComponent.h"
#include "engine/ui/EventHandlers.h"
#include "widgets/UIAction.h"

// Repeats pressAction at a fixed interval for as long as a pointer is held down on the object, on real
// time so the repeats go on while the game is paused. Clearing `available` during a press stops the
// repeats; the release then re-arms it without calling releaseAction.
class PressGapEvent : public KestroEngine::ScriptComponent,
                      public KestroEngine::IPointerDownHandler,
                      public KestroEngine::IPointerUpHandler {
    KESTRO_COMPONENT(PressGapEvent)

public:
    PressGapEvent();

    UIAction pressAction;
    UIAction releaseAction;
    bool available = true;
    // Seconds between repeats.
    float gap = 0.5f;
    // The first repeat comes one gap after the press; without it, on the first frame of the press.
    bool startDelay = true;

    bool pressed() const noexcept { return m_pressed; }

    void OnPointerDown(KestroEngine::PointerEventData& eventData) override;
    void OnPointerUp(KestroEngine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    float m_lastTime = -999.0f;
    bool m_pressed = false;
};
