/*
 * Holds the cell and content handling that the lists share: rectangle setup, cloning, parking,
 * delayed activation and guarded callbacks. The functions keep no state; the waiting queue and
 * callbacks belong to the calling list. A cell is cloned inactive, waits in the queue until
 * ActivateNext reaches it, and from then on is parked and moved back without being switched off.
 */
#include "ui/UILoopCells.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

using KestroEngine::RectTransform;
using KestroEngine::Ref;

namespace UILoopCells {

RectTransform* PrepareContent(KestroEngine::Component& list) {
    auto* rect = dynamic_cast<RectTransform*>(list.transform());
    if (!rect) return nullptr;
    rect->setAnchorMin({0, 1});
    rect->setAnchorMax({0, 1});
    rect->setPivot({0, 1});
    rect->setAnchoredPosition({0, 0});
    return rect;
}

void PrepareTemplate(RectTransform* cellTemplate) {
    if (cellTemplate && cellTemplate->sceneObject()->activeSelf())
        cellTemplate->sceneObject()->SetActive(false);
}

void AddHitImage(KestroEngine::SceneObject& list) {
    // An Image already on the object is left as it is, colour included.
    if (list.GetComponent<KestroEngine::Image>()) return;
    list.AddComponent<KestroEngine::Image>()->setColor({1, 1, 1, 0});
}

KestroEngine::ScrollRect* FindScrollRect(const KestroEngine::Component& list) {
    KestroEngine::SceneObject* self = list.sceneObject();
    return self ? self->GetComponentInParent<KestroEngine::ScrollRect>(true) : nullptr;
}

Ref<RectTransform> CloneCell(const RectTransform& cellTemplate, RectTransform& content) {
    Ref<KestroEngine::SceneObject> clone =
        KestroEngine::Instantiate(*cellTemplate.sceneObject(), &content, false);
    auto* rect = clone->GetComponent<RectTransform>();
    if (!rect) return {};
    rect->setAnchorMin({0, 1});
    rect->setAnchorMax({0, 1});
    // The centre pivot matches GetPosByGlobalIndex in the lists, which returns cell centres.
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition3D({0, 0, 0});
    return Ref(rect);
}

void Park(RectTransform& cell) {
    // Only the position changes: the cell stays active, and its next user must place it again.
    cell.setAnchoredPosition(UILoop::InvalidPos);
}

void ActivateNext(std::vector<Ref<RectTransform>>& waiting) {
    while (!waiting.empty()) {
        Ref<RectTransform> cell = waiting.front();
        // Taken off the queue before SetActive, so the queue is already in order should activation
        // lead back into the list.
        waiting.erase(waiting.begin());
        if (!cell) continue;
        cell->sceneObject()->SetActive(true);
        return;
    }
}

void Notify(const UILoop::UILoopCallBack& callback, int index, RectTransform& cell,
            const KestroEngine::Component& list, std::string_view what) {
    if (!callback) return;
    try {
        callback(index, cell.sceneObject());
    } catch (const std::exception& e) {
        KestroEngine::Log::Error(list.Path() + " " + std::string(what) + "(" + std::to_string(index) +
                                 "): " + e.what());
    }
}

}  // namespace UILoopCells
