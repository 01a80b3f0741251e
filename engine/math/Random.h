#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace KestroEngine {

// The engine's shared random number generator (main thread). Seeded from the system at start-up;
// InitState makes a run repeatable.
class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1].
    static float value();
    // Uniform between the two bounds, both included; either order.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [min, max); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform inside the sphere of radius 1 about the origin.
    static Vector3 insideUnitSphere();
};

}  // namespace KestroEngine
