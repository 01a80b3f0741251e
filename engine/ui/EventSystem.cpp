/*
 * Chooses one event system as current and runs its input modules once per update. Enabled systems
 * sit in a list owned by UiSystem, whose last entry is current; disabling that one hands control
 * back to the entry before it. Process updates the modules, picks the active one and lets it run,
 * and modules can use RaycastAll to get sorted hits. Selection changes pass through
 * SetSelectedGameObject, which guards against nested changes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(EventSystem, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::setPixelDragThreshold);
    t.Property("sendNavigationEvents", &EventSystem::sendNavigationEvents,
               &EventSystem::setSendNavigationEvents);
    t.Property("firstSelectedGameObject", &EventSystem::firstSelectedGameObject,
               &EventSystem::setFirstSelectedGameObject);
})

EventSystem* EventSystem::current() {
    UiSystem* s = UiSystem::TryGet();
    return s && !s->eventSystems.empty() ? s->eventSystems.back() : nullptr;
}

// Moves the system to the end of the list, delisting it first so that it is not entered twice.
// Null leaves the current system as it is.
void EventSystem::setCurrent(EventSystem* system) {
    UiSystem& s = UiSystem::Get();
    if (!system) return;
    UiSystem::Delist(s.eventSystems, system);
    s.eventSystems.push_back(system);
}

void EventSystem::UpdateAll() {
    if (EventSystem* es = current()) {
        // Handlers run during Process may drop other references to this system, so one is held
        // until it returns.
        Ref<EventSystem> keep(es);
        es->Process();
    }
}

void EventSystem::OnEnable() {
    setCurrent(this);
}
// The active module is deactivated while it is still known here, then forgotten, so a later enable
// activates a module afresh.
void EventSystem::OnDisable() {
    if (m_CurrentInputModule) {
        m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    UiSystem::Delist(UiSystem::Get().eventSystems, this);
}

SceneObject* EventSystem::currentSelectedGameObject() const {
    return m_CurrentSelected ? m_CurrentSelected.get() : nullptr;
}

BaseInputModule* EventSystem::currentInputModule() const {
    return m_CurrentInputModule ? m_CurrentInputModule.get() : nullptr;
}

// Deselect handlers run while the old object is still the current selection, and select handlers
// run once the new one is. A handler that tries to change the selection meanwhile is logged and
// ignored. Null clears the selection.
void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* pointer) {
    if (m_SelectionGuard) {
        Log::Error("Attempting to select " + (selected ? selected->name() : std::string("null")) +
                   " while already selecting an object.");
        return;
    }
    m_SelectionGuard = true;
    if (selected == currentSelectedGameObject()) {
        m_SelectionGuard = false;
        return;
    }
    BaseEventData fallback(this);
    BaseEventData& data = pointer ? *pointer : fallback;
    // Holds the old object through its deselect handlers, whatever they release.
    Ref<SceneObject> old = m_CurrentSelected;
    ExecuteEvents::Execute<IDeselectHandler, BaseEventData>(old.get(), data, &IDeselectHandler::OnDeselect);
    m_CurrentSelected = Ref<SceneObject>(selected);
    ExecuteEvents::Execute<ISelectHandler, BaseEventData>(selected, data, &ISelectHandler::OnSelect);
    m_SelectionGuard = false;
}

// Returns true when `lhs` lies in front. Hits from different modules are compared by camera depth,
// then by the modules' sort and render priorities; remaining ties go to sorting layer, sorting
// order, depth, distance and index. For two hits of one module and layer, sorting order 5 beats 0
// whatever their depths.
bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    if (lhs.module != rhs.module && lhs.module && rhs.module) {
        const Camera* lc = lhs.module->eventCamera();
        const Camera* rc = rhs.module->eventCamera();
        if (lc && rc && lc->depth() != rc->depth()) return lc->depth() > rc->depth();
        if (lhs.module->sortOrderPriority() != rhs.module->sortOrderPriority())
            return lhs.module->sortOrderPriority() > rhs.module->sortOrderPriority();
        if (lhs.module->renderOrderPriority() != rhs.module->renderOrderPriority())
            return lhs.module->renderOrderPriority() > rhs.module->renderOrderPriority();
    }
    if (lhs.sortingLayer != rhs.sortingLayer) return lhs.sortingLayer > rhs.sortingLayer;
    if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
    // Depth is compared only under the same root raycaster, since numbers from separate roots
    // share no common scale.
    if (lhs.depth != rhs.depth && lhs.module && rhs.module &&
        lhs.module->rootRaycaster() == rhs.module->rootRaycaster())
        return lhs.depth > rhs.depth;
    // From here smaller wins: the nearer hit, then the lower index.
    if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
    return lhs.index < rhs.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    UiSystem* s = UiSystem::TryGet();
    if (!s) return;
    // Iterates over a copy, so a raycaster that is listed or delisted during a raycast cannot
    // invalidate the loop.
    auto raycasters = s->raycasters;
    for (BaseRaycaster* r : raycasters)
        if (r->isActiveAndEnabled()) r->Raycast(eventData, results);
    std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return m_CurrentInputModule && m_CurrentInputModule->IsPointerOverGameObject(pointerId);
}

// Updates each enabled module, not just the active one, so that the others can follow input before
// Process asks whether they should take over.
void EventSystem::UpdateModules() {
    SceneObject* o = sceneObject();
    if (!o) return;
    for (auto* m : o->GetComponents<BaseInputModule>())
        if (m->isActiveAndEnabled()) m->UpdateModule();
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    UpdateModules();
    // The first supported module that wants activation wins, so component order on the object sets
    // the priority.
    BaseInputModule* active = nullptr;
    for (auto* m : sceneObject()->GetComponents<BaseInputModule>())
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            active = m;
            break;
        }
    // The old module is deactivated before the new one is activated. If no module qualifies, the
    // current one becomes null and nothing runs below.
    if (active != currentInputModule()) {
        if (m_CurrentInputModule) m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = Ref<BaseInputModule>(active);
        if (active) active->ActivateModule();
    }
    if (m_CurrentInputModule) m_CurrentInputModule->Process();
}

// ---- event data helpers that need the event system ----

BaseInputModule* BaseEventData::currentInputModule() const {
    return m_eventSystem ? m_eventSystem->currentInputModule() : nullptr;
}

SceneObject* BaseEventData::selectedObject() const {
    return m_eventSystem ? m_eventSystem->currentSelectedGameObject() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    // Asks for the live module because event data is kept across frames and may outlast the
    // raycaster that made the hit.
    BaseRaycaster* m = pointerCurrentRaycast.liveModule();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.liveModule();
    return m ? m->eventCamera() : nullptr;
}

}  // namespace KestroEngine
