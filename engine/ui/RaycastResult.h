#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

class BaseRaycaster;

// One hit of a raycast: the object, the raycaster that found it and how to order it among the others.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    BaseRaycaster* module = nullptr;  // the raycaster that made the hit; see liveModule
    Ref<Object> moduleObject;         // keeps it allocated, so a stored hit can tell it is gone
    float distance = 0;
    int index = 0;
    // Draw order within the root canvas: later-drawn graphics have a larger depth.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool isValid() const { return liveModule() != nullptr && static_cast<bool>(gameObject); }
    // The raycaster while it still exists, else null.
    BaseRaycaster* liveModule() const { return moduleObject ? module : nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace KestroEngine
