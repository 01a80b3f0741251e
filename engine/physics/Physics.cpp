#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <numeric>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace KestroEngine {

bool Physics::queriesHitTriggers = true;

namespace {

// Bullet needs finite end points; the scene never spans more than this.
constexpr float kLongestRay = 100000.0f;

bool Accepts(const btCollisionObject* object, int layerMask) {
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    if (!collider || !collider->sceneObject()) return false;
    if (collider->isTrigger() && !Physics::queriesHitTriggers) return false;
    const int layer = collider->sceneObject()->layer();
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

template <class Base>
struct LayerFiltered : Base {
    LayerFiltered(const btVector3& from, const btVector3& to, int mask) : Base(from, to), layerMask(mask) {
        // Every collider group; layers and triggers are judged below.
        this->m_collisionFilterGroup = -1;
        this->m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
    }
    int layerMask;
};

struct Segment {
    btVector3 from, to;
    float length;
};

Segment SegmentOf(const Ray& ray, float maxDistance) {
    const float length = std::clamp(maxDistance, 0.0f, kLongestRay);
    const Vector3 end = ray.origin + ray.direction * length;
    return {{ray.origin.x, ray.origin.y, ray.origin.z}, {end.x, end.y, end.z}, length};
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider && collider->sceneObject() ? &collider->sceneObject()->transform() : nullptr;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Sync();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world || ray.direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    world->Sync();
    const Segment s = SegmentOf(ray, maxDistance);
    LayerFiltered<btCollisionWorld::ClosestRayResultCallback> result(s.from, s.to, layerMask);
    world->world().rayTest(s.from, s.to, result);
    if (!result.hasHit()) return false;
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * s.length;
    hit.collider = static_cast<Collider*>(result.m_collisionObject->getUserPointer());
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world || ray.direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return hits;
    world->Sync();
    const Segment s = SegmentOf(ray, maxDistance);
    LayerFiltered<btCollisionWorld::AllHitsRayResultCallback> result(s.from, s.to, layerMask);
    world->world().rayTest(s.from, s.to, result);
    for (int i = 0; i < result.m_collisionObjects.size(); ++i) {
        RaycastHit hit;
        hit.point = FromBullet(result.m_hitPointWorld[i]);
        hit.normal = FromBullet(result.m_hitNormalWorld[i].normalized());
        hit.distance = result.m_hitFractions[i] * s.length;
        hit.collider = static_cast<Collider*>(result.m_collisionObjects[i]->getUserPointer());
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask) {
    const std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask);
    const size_t n = std::min(all.size(), results.size());
    std::copy_n(all.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace KestroEngine
