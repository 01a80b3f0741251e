#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

class Collider;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform() const;
};

// Ray queries against the enabled colliders of the running engine. Layer masks select scene-object
// layers (bit n for layer n); -1 is every layer.
class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries see trigger colliders (they do by default).
    static bool queriesHitTriggers;

    // The nearest hit along the ray within maxDistance; false (hit untouched) when there is none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kAllLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers);
    // The nearest hits along the ray into `results` (at most its size), nearest first; their number.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = kAllLayers);
    // A ball of `radius` swept along the ray: the first collider it touches within maxDistance. The hit's
    // distance is how far the ball's centre travelled; a collider the ball starts inside is not hit.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kAllLayers);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Every collider the swept ball touches, nearest first.
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                                 int layerMask = kAllLayers);
    // The colliders touching or inside the ball, in the world's order.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int layerMask = kAllLayers);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = kAllLayers);
    // The colliders touching or inside the box of half size `halfExtents` around `center`.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             int layerMask = kAllLayers);
    // Moves every collider to where its transform is now; queries and the fixed step do it themselves.
    static void SyncTransforms();
};

}  // namespace KestroEngine
