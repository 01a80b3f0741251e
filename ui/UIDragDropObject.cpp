/*
 * Drags a copy of a UI element with the pointer and reports events through optional callbacks.
 * OnBeginDrag clones the element onto its canvas and files the copy under the pointer id; OnDrag
 * moves that entry, and OnEndDrag destroys the copy and removes it. The drop and enter handlers
 * belong to the target, which asks IsDrag about the source carried in the event.
 */
#include "ui/UIDragDropObject.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "ui/ScreenTool.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;

KESTRO_DEFINE_TYPE(UIDragDropObject, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("canDrag", &UIDragDropObject::canDrag);
    t.Field("canDrop", &UIDragDropObject::canDrop);
})

KestroEngine::Canvas* UIDragDropObject::CachedCanvas() {
    // A canvas once found is kept even if the element later moves under another one; when none is
    // found, the search repeats on the next call.
    if (!mCanvas) mCanvas = Ref(sceneObject()->GetComponentInParent<KestroEngine::Canvas>());
    return mCanvas.get();
}

Ref<SceneObject> UIDragDropObject::AddChild(SceneObject* parentGo, const SceneObject& templateObject) {
    Ref<SceneObject> copy =
        KestroEngine::Instantiate(templateObject, parentGo ? &parentGo->transform() : nullptr, false);
    copy->transform().SetAsLastSibling();
    // With centre anchors an anchored position is an offset from the parent's centre, which is
    // what SetDraggedPosition writes.
    if (auto* rect = copy->GetComponent<KestroEngine::RectTransform>()) {
        rect->setAnchorMin({0.5f, 0.5f});
        rect->setAnchorMax({0.5f, 0.5f});
        rect->setPivot({0.5f, 0.5f});
    }
    return copy;
}

bool UIDragDropObject::IsDrag(const KestroEngine::PointerEventData& eventData) {
    if (!eventData.pointerDrag) return false;
    // The canDrag of the source decides here, not that of the target asking.
    const auto* source = eventData.pointerDrag->GetComponent<UIDragDropObject>();
    return source && source->canDrag;
}

void UIDragDropObject::SetDraggedPosition(const KestroEngine::PointerEventData& eventData) {
    if (!canDrag) return;
    auto it = mDraggingObject.find(eventData.pointerId);
    if (it == mDraggingObject.end() || !it->second) return;
    const KestroEngine::Vector2 at =
        ScreenTool::ToTopUiCenterPosByPoint({eventData.position.x, eventData.position.y, 0.0f});
    it->second->setAnchoredPosition3D({at.x, at.y, 0.0f});
}

void UIDragDropObject::OnBeginDrag(KestroEngine::PointerEventData& eventData) {
    // Runs before the canDrag test, so the listener hears of a begin even when no copy follows.
    if (onBeginDragAction) onBeginDragAction(eventData.pointerDrag.get());
    if (!canDrag) return;
    KestroEngine::Canvas* canvas = CachedCanvas();
    Ref<SceneObject> copy = AddChild(canvas ? canvas->sceneObject() : nullptr, *sceneObject());
    auto* rect = copy->GetComponent<KestroEngine::RectTransform>();
    mDraggingObject[eventData.pointerId] = Ref(rect);
    // The copy must not hide the targets under the pointer from the raycaster.
    copy->AddComponent<KestroEngine::CanvasGroup>()->setBlocksRaycasts(false);
}

void UIDragDropObject::OnDrag(KestroEngine::PointerEventData& eventData) {
    SetDraggedPosition(eventData);
}

void UIDragDropObject::OnEndDrag(KestroEngine::PointerEventData& eventData) {
    if (!canDrag) return;
    auto it = mDraggingObject.find(eventData.pointerId);
    if (it == mDraggingObject.end()) return;
    // The copy may be gone already, with its canvas for instance; the entry is removed either way.
    if (it->second) KestroEngine::Destroy(it->second->sceneObject());
    mDraggingObject.erase(it);
}

void UIDragDropObject::OnDrop(KestroEngine::PointerEventData& eventData) {
    // IsDrag comes before the call because it rules out a null pointerDrag.
    if (canDrop && IsDrag(eventData) && onDropAction) onDropAction(eventData.pointerDrag.get());
}

void UIDragDropObject::OnPointerEnter(KestroEngine::PointerEventData& eventData) {
    if (canDrop && IsDrag(eventData) && onPointerEnterAction)
        onPointerEnterAction(eventData.pointerEnter.get());
}

// Unlike entering, leaving is reported without the IsDrag test, so a listener must also expect
// exits outside a drag.
void UIDragDropObject::OnPointerExit(KestroEngine::PointerEventData& eventData) {
    if (canDrop && eventData.pointerEnter && onPointerExitAction)
        onPointerExitAction(eventData.pointerEnter.get());
}

KestroEngine::RectTransform* UIDragDropObject::DraggedCopy(int pointerId) const {
    auto it = mDraggingObject.find(pointerId);
    return it == mDraggingObject.end() ? nullptr : it->second.get();
}
