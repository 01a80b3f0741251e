/*
 * Supports input modules with the event system lookup, the choice of a raycast hit and the hover
 * bookkeeping. HandlePointerExitAndEnter compares the pointer's old target with the new one, sends
 * exits and then enters along the two parent chains, and keeps pointerEnter and hovered in step
 * with what was sent.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(BaseInputModule, &UIBehaviour::StaticType(), [](auto&) {})

EventSystem* BaseInputModule::eventSystem() const {
    return sceneObject() ? sceneObject()->GetComponent<EventSystem>() : nullptr;
}

// Takes the first hit that has an object, so the caller's order decides which one wins.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (auto& r : candidates)
        if (r.gameObject) return r;
    return {};
}

namespace {
// Finds the deepest object that is an ancestor of both or one of the two. Null for separate trees
// lets the walks below run up to their roots.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (SceneObject* x = a; x; x = x->parentObject())
        for (SceneObject* y = b; y; y = y->parentObject())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Iterates over a copy, since a handler could change data.hovered.
        auto hovered = data.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler, PointerEventData>(
                h, data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter && data.pointerEnter) return;
    // Moving from C in A/B/C to D in A/D exits C and B, then enters D; A is the common root and
    // hears nothing.
    SceneObject* commonRoot = FindCommonRoot(data.pointerEnter ? data.pointerEnter.get() : nullptr, newEnter);
    if (data.pointerEnter) {
        Ref<SceneObject> t = data.pointerEnter;
        for (SceneObject* o = t.get(); o && o != commonRoot; o = o->parentObject()) {
            Ref<SceneObject> keep(o);
            ExecuteEvents::Execute<IPointerExitHandler, PointerEventData>(
                o, data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [o](const Ref<SceneObject>& h) { return h.get() == o; });
        }
    }
    data.pointerEnter = Ref<SceneObject>(newEnter);
    for (SceneObject* o = newEnter; o && o != commonRoot; o = o->parentObject()) {
        Ref<SceneObject> keep(o);
        ExecuteEvents::Execute<IPointerEnterHandler, PointerEventData>(o, data,
                                                                       &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(keep);
    }
}

}  // namespace KestroEngine
