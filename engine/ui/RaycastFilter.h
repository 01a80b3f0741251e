#pragma once

#include "engine/math/Vector2.h"

namespace KestroEngine {

class Camera;

// A component that can refuse raycasts at a screen point: canvas groups, masks, and graphics with a shape
// of their own. Graphics apply their own test only to themselves; the other filters apply to every graphic
// below them too.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace KestroEngine
