#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "script/SystemDelegates.h"

// A drag-and-drop source and target on a UI element. Dragging moves a copy of the element that follows
// the pointer on the element's canvas (one copy per pointer) and lets the targets under it keep their
// events; targets report drops and the pointer entering and leaving during a drag.
class UIDragDropObject : public KestroEngine::ScriptComponent,
                         public KestroEngine::IBeginDragHandler,
                         public KestroEngine::IDragHandler,
                         public KestroEngine::IEndDragHandler,
                         public KestroEngine::IDropHandler,
                         public KestroEngine::IPointerEnterHandler,
                         public KestroEngine::IPointerExitHandler {
    KESTRO_COMPONENT(UIDragDropObject)

public:
    UIDragDropObject() { SetFrameHooks(0); }

    System::Action_SceneObject onBeginDragAction;
    System::Action_SceneObject onDropAction;
    System::Action_SceneObject onPointerEnterAction;
    System::Action_SceneObject onPointerExitAction;
    bool canDrag = true;
    bool canDrop = true;

    // The nearest canvas among this element and its parents, looked up on first use.
    KestroEngine::Canvas* CachedCanvas();

    // A copy of templateObject under parentGo (local placement), last among its siblings, anchored and
    // pivoted at its centre.
    static KestroEngine::Ref<KestroEngine::SceneObject> AddChild(
        KestroEngine::SceneObject* parentGo, const KestroEngine::SceneObject& templateObject);
    // The event drags an element that carries a draggable UIDragDropObject.
    static bool IsDrag(const KestroEngine::PointerEventData& eventData);
    // Moves this pointer's copy to the pointer, in canvas units from the canvas centre.
    void SetDraggedPosition(const KestroEngine::PointerEventData& eventData);

    void OnBeginDrag(KestroEngine::PointerEventData& eventData) override;
    void OnDrag(KestroEngine::PointerEventData& eventData) override;
    void OnEndDrag(KestroEngine::PointerEventData& eventData) override;
    void OnDrop(KestroEngine::PointerEventData& eventData) override;
    void OnPointerEnter(KestroEngine::PointerEventData& eventData) override;
    void OnPointerExit(KestroEngine::PointerEventData& eventData) override;

    // The copy a pointer drags; null when it drags none.
    KestroEngine::RectTransform* DraggedCopy(int pointerId) const;

private:
    KestroEngine::Ref<KestroEngine::Canvas> mCanvas;
    std::map<int, KestroEngine::Ref<KestroEngine::RectTransform>> mDraggingObject;
};
