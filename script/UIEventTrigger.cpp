/*
 * Turns each pointer or drag notification into a call of the matching callback field, by way of
 * Raise, which ignores an empty field. Get finds or adds the component, so code binding different
 * events on one object writes to the same instance. Assigning a field replaces its earlier
 * callback; nothing is chained.
 */
#include "script/UIEventTrigger.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

KESTRO_DEFINE_TYPE(UIEventTrigger, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

namespace {

// A copy runs, so a callback that replaces its own field finishes safely.
void Raise(const UIEventTrigger::EventDataDelegate& field, KestroEngine::PointerEventData& eventData) {
    if (!field) return;
    const UIEventTrigger::EventDataDelegate callback = field;
    callback(eventData);
}

}  // namespace

UIEventTrigger::UIEventTrigger() {
    // The component acts only on event notifications, so it asks for no frame hooks.
    SetFrameHooks(0);
}

UIEventTrigger* UIEventTrigger::Get(KestroEngine::SceneObject* go) {
    // A destroyed object can still be pointed at, so it is refused in the same way as null.
    if (!go || go->IsDestroyed()) throw std::invalid_argument("UIEventTrigger.Get: the scene object is null");
    return go->GetOrAddComponent<UIEventTrigger>();
}

void UIEventTrigger::OnPointerDown(KestroEngine::PointerEventData& eventData) {
    Raise(onDown, eventData);
}
void UIEventTrigger::OnPointerUp(KestroEngine::PointerEventData& eventData) {
    Raise(onUp, eventData);
}
void UIEventTrigger::OnPointerClick(KestroEngine::PointerEventData& eventData) {
    Raise(onClick, eventData);
}
void UIEventTrigger::OnBeginDrag(KestroEngine::PointerEventData& eventData) {
    Raise(onBeginDrag, eventData);
}
void UIEventTrigger::OnDrag(KestroEngine::PointerEventData& eventData) {
    Raise(onDrag, eventData);
}
void UIEventTrigger::OnEndDrag(KestroEngine::PointerEventData& eventData) {
    Raise(onEndDrag, eventData);
}
void UIEventTrigger::OnDrop(KestroEngine::PointerEventData& eventData) {
    Raise(onDrop, eventData);
}
