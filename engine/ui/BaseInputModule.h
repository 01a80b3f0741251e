#pragma once

#include <vector>

#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class EventSystem;
class PointerEventData;

// Turns input into UI events for the event system on the same object.
class BaseInputModule : public UIBehaviour {
    KESTRO_COMPONENT(BaseInputModule)

public:
    virtual void Process() = 0;
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

    EventSystem* eventSystem() const;
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);

protected:
    BaseInputModule() = default;
    // Sends exit to the objects the pointer left and enter to those it reached, up to their common root.
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget);
};

}  // namespace KestroEngine
