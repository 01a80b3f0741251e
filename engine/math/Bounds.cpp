/*
 * Intersects a ray with the box by narrowing one interval of ray distances over the three axes.
 */
#include "engine/math/Bounds.h"

namespace KestroEngine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test; an axis the ray runs parallel to must already hold the origin.
    const Vector3 mn = min(), mx = max();
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (Mathf::Abs(d) < 1e-8f) {
            if (o < mn[axis] || o > mx[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (mn[axis] - o) / d;
        float t1 = (mx[axis] - o) / d;
        // A negative direction meets the max face first: from 3 along -1, a slab from -1 to 1
        // gives 4 and 2, swapped to 2 and 4.
        if (t0 > t1) {
            const float t = t0;
            t0 = t1;
            t1 = t;
        }
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        // The ray leaves one slab before it enters another.
        if (tNear > tFar) {
            distance = 0.0f;
            return false;
        }
    }
    // The whole box lies behind the origin.
    if (tFar < 0.0f) {
        distance = 0.0f;
        return false;
    }
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

}  // namespace KestroEngine
