#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class BaseEventData;
class BaseInputModule;
class PointerEventData;

// Drives the UI's input: each frame, in the engine's Input stage, the current event system lets its input
// modules update and runs the active one, which raycasts the pointers and sends the events. It also keeps
// the selected object. The most recently enabled event system is the current one.
class EventSystem : public UIBehaviour {
    KESTRO_COMPONENT(EventSystem)

public:
    EventSystem() = default;

    static EventSystem* current();
    static void setCurrent(EventSystem* system);
    // Runs the current event system; the engine's Input stage calls it.
    static void UpdateAll();

    int pixelDragThreshold() const noexcept { return m_DragThreshold; }
    void setPixelDragThreshold(int pixels) noexcept { m_DragThreshold = pixels < 0 ? 0 : pixels; }
    bool sendNavigationEvents() const noexcept { return m_sendNavigationEvents; }
    void setSendNavigationEvents(bool v) noexcept { m_sendNavigationEvents = v; }
    const Ref<SceneObject>& firstSelectedGameObject() const noexcept { return m_FirstSelected; }
    void setFirstSelectedGameObject(Ref<SceneObject> o) { m_FirstSelected = std::move(o); }

    SceneObject* currentSelectedGameObject() const;
    // Sends deselect to the old selection and select to the new one; reentrant calls are refused.
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* pointer = nullptr);
    bool alreadySelecting() const noexcept { return m_SelectionGuard; }

    BaseInputModule* currentInputModule() const;
    // Every enabled raycaster's hits at the pointer's position, front first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);
    // Whether the pointer (a touch id, or -1 for the left mouse button) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // One frame of input processing (modules update, then the active one runs).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateModules();

    int m_DragThreshold = 10;
    bool m_sendNavigationEvents = true;
    Ref<SceneObject> m_FirstSelected;
    Ref<SceneObject> m_CurrentSelected;
    Ref<BaseInputModule> m_CurrentInputModule;
    bool m_SelectionGuard = false;
};

}  // namespace KestroEngine
