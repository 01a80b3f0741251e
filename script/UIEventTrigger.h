#pragma once

#include <functional>

#include "engine/core/ScriptComponent.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

namespace KestroEngine {
class SceneObject;
}

// Relays the pointer and drag notifications of the UI event system on its object to one callback field
// each. One per object, added on demand through Get, so the binders of one object share it.
class UIEventTrigger : public KestroEngine::ScriptComponent,
                       public KestroEngine::IPointerDownHandler,
                       public KestroEngine::IPointerUpHandler,
                       public KestroEngine::IPointerClickHandler,
                       public KestroEngine::IBeginDragHandler,
                       public KestroEngine::IDragHandler,
                       public KestroEngine::IEndDragHandler,
                       public KestroEngine::IDropHandler {
    KESTRO_COMPONENT(UIEventTrigger)

public:
    using EventDataDelegate = std::function<void(KestroEngine::PointerEventData& eventData)>;
    using VoidDelegate = std::function<void(KestroEngine::SceneObject* go)>;

    UIEventTrigger();

    // The object's trigger, added when it has none. std::invalid_argument for no object.
    static UIEventTrigger* Get(KestroEngine::SceneObject* go);

    EventDataDelegate onDown;
    EventDataDelegate onUp;
    EventDataDelegate onClick;
    EventDataDelegate onBeginDrag;
    EventDataDelegate onDrag;
    EventDataDelegate onEndDrag;
    EventDataDelegate onDrop;

    void OnPointerDown(KestroEngine::PointerEventData& eventData) override;
    void OnPointerUp(KestroEngine::PointerEventData& eventData) override;
    void OnPointerClick(KestroEngine::PointerEventData& eventData) override;
    void OnBeginDrag(KestroEngine::PointerEventData& eventData) override;
    void OnDrag(KestroEngine::PointerEventData& eventData) override;
    void OnEndDrag(KestroEngine::PointerEventData& eventData) override;
    void OnDrop(KestroEngine::PointerEventData& eventData) override;
};
