#pragma once

#include "engine/math/Vector3.h"

namespace KestroEngine {

// One navigation-mesh sample: all zero (hit false) when nothing was found. `mask` has the bit of the
// area that was hit set.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

}  // namespace KestroEngine
