#include "scene/InputNavigator.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(InputNavigator, &ScriptComponent::StaticType(), [](auto&) {})

InputNavigator::InputNavigator() {
    SetFrameHooks(kUpdate);
}

void InputNavigator::Start() {
    ScriptComponent::Start();
    _system = Ref(EventSystem::current());
}

void InputNavigator::OnSelect(BaseEventData&) {
    _isSelect = true;
}

void InputNavigator::OnDeselect(BaseEventData&) {
    _isSelect = false;
}

void InputNavigator::Update() {
    if (!_isSelect || !Input::GetKeyDown("tab")) return;
    // An event system made after this element's first frame is taken when it is needed.
    if (!_system) _system = Ref(EventSystem::current());
    if (!_system || m_arrivedFrame == Time::frameCount()) return;
    SceneObject* selected = _system->currentSelectedGameObject();
    Selectable* current = selected ? selected->GetComponent<Selectable>() : nullptr;
    if (!current) return;
    const bool back = Input::GetKey("left shift") || Input::GetKey("right shift");
    Selectable* next = back ? current->FindSelectableOnUp() : current->FindSelectableOnDown();
    if (!next || !next->sceneObject()) return;
    // The element that takes the focus hears the same Tab this frame; it must not pass it on again.
    for (InputNavigator* target : next->sceneObject()->GetComponents<InputNavigator>())
        target->m_arrivedFrame = Time::frameCount();
    BaseEventData eventData(_system.get());
    _system->SetSelectedGameObject(next->sceneObject(), &eventData);
}
