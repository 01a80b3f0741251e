#pragma once

#include <climits>
#include <vector>

#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Camera;
class PointerEventData;

// Finds what a pointer is over. Every enabled raycaster takes part in the event system's raycasts.
class BaseRaycaster : public UIBehaviour {
    KESTRO_COMPONENT(BaseRaycaster)

public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* eventCamera() const = 0;
    // Orders raycasters before their hits' own sorting; higher goes first.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // Hits of raycasters with the same root compare by depth.
    virtual const Object* rootRaycaster() const { return this; }

protected:
    BaseRaycaster() = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace KestroEngine
