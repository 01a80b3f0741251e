/*
 * Keeps an on/off value in step with a graphic, listeners and a group. Clicks and submits pass
 * through InternalToggle to Set, which stores the value, lets the group react, fades the graphic
 * and then invokes the event. Enabling joins the toggle to its group and disabling takes it out.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Toggle, &Selectable::StaticType(), [](auto& t) {
    t.Field("isOn", &Toggle::m_IsOn);
    t.Field("toggleTransition", &Toggle::m_ToggleTransition);
    t.Field("graphic", &Toggle::m_Graphic);
    t.Field("group", &Toggle::m_Group);
    t.Field("onValueChanged", &Toggle::m_OnValueChanged);
})

ToggleGroup* Toggle::group() const {
    return m_Group ? m_Group.get() : nullptr;
}
Graphic* Toggle::graphic() const {
    return m_Graphic ? m_Graphic.get() : nullptr;
}

void Toggle::setGraphic(Ref<Graphic> g) {
    m_Graphic = std::move(g);
    PlayEffect(true);
}

// With setMemberValue false only the registration changes: disabling passes null yet leaves
// m_Group set, so the next enable can rejoin the same group.
void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    if (ToggleGroup* old = group()) old->UnregisterToggle(*this);
    if (setMemberValue) m_Group = Ref<ToggleGroup>(newGroup);
    if (newGroup && IsActive()) newGroup->RegisterToggle(*this);
    if (newGroup && m_IsOn && IsActive()) newGroup->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    m_IsOn = value;
    ToggleGroup* g = group();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // The new value is already stored, so AnyTogglesOn counts this toggle too: switching off
        // the only one on finds none, and the value returns to true. It must be true before
        // NotifyToggleOn, or the others' Set calls could find none on and refuse to go off.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_IsOn = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(m_ToggleTransition == ToggleTransition::None);
    if (sendCallback) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    setIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

}  // namespace KestroEngine
