#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Toggle;

// At most one of its toggles is on; with `allowSwitchOff` false, exactly one once any has been on.
class ToggleGroup : public UIBehaviour {
    KESTRO_COMPONENT(ToggleGroup)

public:
    ToggleGroup() = default;

    bool allowSwitchOff() const noexcept { return m_AllowSwitchOff; }
    void setAllowSwitchOff(bool v) noexcept { m_AllowSwitchOff = v; }

    // Switches the other toggles off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Without switching off allowed: one toggle on (the first one if none is), at most one.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const noexcept { return m_Toggles; }

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    bool m_AllowSwitchOff = false;
    std::vector<Toggle*> m_Toggles;  // registered while the toggle is enabled
};

}  // namespace KestroEngine
