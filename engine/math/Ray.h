#pragma once

#include "engine/math/Vector3.h"

namespace KestroEngine {

struct Ray {
    Vector3 origin;
    // Always unit length (or zero for a zero input).
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace KestroEngine
