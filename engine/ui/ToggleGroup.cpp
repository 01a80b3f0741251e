/*
 * Holds raw pointers to the registered toggles and switches the others off when one goes on.
 * Toggle::Set calls NotifyToggleOn, which calls Set on the others; it stops there, because a
 * toggle going off while another is on does not notify again. No current choice is stored: queries
 * scan the toggles in registration order.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/ui/Toggle.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(ToggleGroup, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::setAllowSwitchOff);
})

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end())
        m_Toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(m_Toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) return;
    // Iterates a copy, since listeners run by these calls may register or unregister toggles.
    auto toggles = m_Toggles;
    for (Toggle* t : toggles) {
        if (t == &toggle) continue;
        if (sendCallback)
            t->setIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_Toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::EnsureValidState() {
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) {
        m_Toggles.front()->setIsOn(true);
        // Called directly because Set skips the group while the group or the toggle is inactive.
        NotifyToggleOn(*m_Toggles.front());
    }
    auto on = ActiveToggles();
    // With A off and B and C on, B stays on and C goes off.
    if (on.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->setIsOn(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = m_AllowSwitchOff;
    // Otherwise the last one on would refuse: with A on and B off, A's Set finds none on and turns
    // A back on.
    m_AllowSwitchOff = true;
    auto toggles = m_Toggles;
    for (Toggle* t : toggles) {
        if (sendCallback)
            t->setIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    m_AllowSwitchOff = old;
}

}  // namespace KestroEngine
