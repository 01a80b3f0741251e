#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

class Graphic;
class ToggleGroup;

// An on/off control. A click flips it; in a group, switching one on switches the others off, and the last
// one on cannot be switched off unless the group allows it (the toggle stays on and reports on again).
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    KESTRO_COMPONENT(Toggle)

public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    Toggle() = default;

    bool isOn() const noexcept { return m_IsOn; }
    void setIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group) { SetToggleGroup(group, true); }
    ToggleTransition toggleTransition() const noexcept { return m_ToggleTransition; }
    void setToggleTransition(ToggleTransition t) noexcept { m_ToggleTransition = t; }
    // The checkmark, shown while on.
    Graphic* graphic() const;
    void setGraphic(Ref<Graphic> g);
    UIEvent<bool>& onValueChanged() noexcept { return m_OnValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { PlayEffect(true); }

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* group, bool setMemberValue);
    void InternalToggle();
    void PlayEffect(bool instant);

    bool m_IsOn = false;
    ToggleTransition m_ToggleTransition = ToggleTransition::Fade;
    Ref<Graphic> m_Graphic;
    Ref<ToggleGroup> m_Group;
    UIEvent<bool> m_OnValueChanged;
};

}  // namespace KestroEngine
