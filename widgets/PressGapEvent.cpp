/*
 * Pointer events set and clear a pressed flag, and Update compares real time with the last repeat
 * to decide when pressAction runs again. Disabling the object drops the press without a release
 * call.
 */
#include "widgets/PressGapEvent.h"

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

KESTRO_DEFINE_TYPE(PressGapEvent, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("available", &PressGapEvent::available);
    t.Field("gap", &PressGapEvent::gap);
    t.Field("startDelay", &PressGapEvent::startDelay);
})

PressGapEvent::PressGapEvent() {
    SetFrameHooks(kUpdate);
}

void PressGapEvent::Awake() {
    ScriptComponent::Awake();
    available = true;
}

void PressGapEvent::OnDisable() {
    ScriptComponent::OnDisable();
    m_pressed = false;
}

void PressGapEvent::OnPointerDown(KestroEngine::PointerEventData&) {
    m_pressed = true;
    // Real time never falls below zero, so -999 makes a gap of up to 999 seconds count as already
    // elapsed on the next Update.
    m_lastTime = startDelay ? KestroEngine::Time::realtimeSinceStartup() : -999.0f;
}

void PressGapEvent::Update() {
    if (!available || !m_pressed) return;
    const float now = KestroEngine::Time::realtimeSinceStartup();
    if (now - m_lastTime < gap) return;
    m_lastTime = now;
    if (pressAction) pressAction();
}

void PressGapEvent::OnPointerUp(KestroEngine::PointerEventData&) {
    m_pressed = false;
    if (available && releaseAction)
        releaseAction();
    else
        available = true;
}
