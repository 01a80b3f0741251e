/*
 * Answers ray, ball sweep and overlap queries by running Bullet's tests on the physics world and
 * turning the results into RaycastHit records or collider lists. Sphere casts go through Sweep,
 * overlaps through OverlapShape, and the ray overloads end in one Raycast or in RaycastAll. These
 * workers fetch the existing world, report nothing when there is none, and sync it before testing
 * so that moved transforms count. Accepts then decides for all of them which colliders take part.
 */
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace KestroEngine {

bool Physics::queriesHitTriggers = true;

namespace {

// Bullet needs finite end points; the scene never spans more than this.
constexpr float kLongestRay = 100000.0f;

// A collider passes if the bit of its layer is set: layer 3 needs the bit of value 8, and a mask
// of -1 lets in layers 0 to 31. Other layers never match, and the range check comes first to keep
// the shift valid.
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
    // This replaces Bullet's own group test, so the groups used for trigger pairing don't limit
    // queries. A rejected collider is skipped before it is tested and can't hide one behind it.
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
    // An infinite distance is cut to kLongestRay. clamp would let NaN through, so the callers rule
    // it out first with !(maxDistance > 0). The length is kept to turn hit fractions into
    // distances.
    const float length = std::clamp(maxDistance, 0.0f, kLongestRay);
    const Vector3 end = ray.origin + ray.direction * length;
    return {{ray.origin.x, ray.origin.y, ray.origin.z}, {end.x, end.y, end.z}, length};
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Every convex hit of a sweep, filtered by layer.
struct AllConvexHits : btCollisionWorld::ConvexResultCallback {
    explicit AllConvexHits(int mask) : layerMask(mask) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Hit h;
        h.object = r.m_hitCollisionObject;
        h.fraction = r.m_hitFraction;
        // For sweeps Bullet delivers this point in world coordinates in spite of its name, so
        // unlike the normal it needs no conversion.
        h.point = r.m_hitPointLocal;
        h.normal = normalInWorldSpace
                       ? r.m_hitNormalLocal
                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The nearest touch of each collider.
        for (Hit& seen : hits)
            if (seen.object == h.object) {
                if (h.fraction < seen.fraction) seen = h;
                return m_closestHitFraction;
            }
        hits.push_back(h);
        return m_closestHitFraction;  // keep sweeping to the end
    }
    struct Hit {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 point, normal;
    };
    std::vector<Hit> hits;
    int layerMask;
};

// The colliders a test shape touches, each once.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    explicit Overlaps(int mask) : layerMask(mask) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points just short of touching.
        if (point.getDistance() > 0) return 0;
        // Either side can be the probe, so both are looked at. OverlapShape gives the probe no
        // user pointer, which tells it apart.
        for (const btCollisionObjectWrapper* w : {a, b}) {
            auto* collider = static_cast<Collider*>(w->getCollisionObject()->getUserPointer());
            if (!collider) continue;  // the probe
            if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        }
        return 0;
    }
    std::vector<Collider*> found;
    int layerMask;
};

std::vector<Collider*> OverlapShape(btConvexShape& shape, const Vector3& center, int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return {};
    world->Sync();
    // The probe is never added to the world. contactTest asks the callback alone, so solids are
    // found although the world doesn't pair them with other solids.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    btTransform at;
    at.setIdentity();
    at.setOrigin(ToBullet(center));
    probe.setWorldTransform(at);
    Overlaps result(layerMask);
    world->world().contactTest(&probe, result);
    return result.found;
}

std::vector<RaycastHit> Sweep(const Ray& ray, float radius, float maxDistance, int layerMask,
                              bool nearestOnly) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    // The !(x > 0) form refuses NaN along with zero and negative values.
    if (!world || ray.direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f))
        return {};
    world->Sync();
    const Ray unit(ray.origin, ray.direction.normalized());
    const Segment s = SegmentOf(unit, maxDistance);
    btSphereShape ball(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(s.from);
    to.setOrigin(s.to);
    AllConvexHits result(layerMask);
    world->world().convexSweepTest(&ball, from, to, result);
    std::vector<RaycastHit> hits;
    // Overlapped colliders are dropped before the nearest is picked. With hits at fractions 0, 0.3
    // and 0.5 the one at 0.3 wins, where a closest-hit callback would have settled on 0.
    for (const AllConvexHits::Hit& h : result.hits) {
        // A collider the ball already overlaps at the start is not a hit.
        if (h.fraction <= 0.0f) continue;
        RaycastHit hit;
        hit.point = FromBullet(h.point);
        hit.normal = FromBullet(h.normal.normalized());
        // This is how far the ball's centre travelled, while the point lies on the surface met: a
        // ball of radius 1 sent straight at a wall 5 units away gives a distance of about 4.
        hit.distance = h.fraction * s.length;
        hit.collider = static_cast<Collider*>(h.object->getUserPointer());
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (nearestOnly && hits.size() > 1) hits.resize(1);
    return hits;
}

}  // namespace

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    // hit is written on success only; after a miss it keeps what the caller had in it.
    const std::vector<RaycastHit> hits = Sweep(ray, radius, maxDistance, layerMask, true);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               int layerMask) {
    return Sweep(ray, radius, maxDistance, layerMask, false);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask) {
    // Radius 0 is allowed here, unlike in Sweep, and tests a point; negative values and NaN find
    // nothing.
    if (!(radius >= 0.0f)) return {};
    btSphereShape ball(radius);
    return OverlapShape(ball, position, layerMask);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask) {
    return !OverlapSphere(position, radius, layerMask).empty();
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, int layerMask) {
    const Vector3 h(std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z));
    btBoxShape box(ToBullet(h));
    // Bullet keeps the outer half extents when the margin changes, so this takes away the default
    // collision margin without shrinking the box.
    box.setMargin(0.0f);
    return OverlapShape(box, center, layerMask);
}

Transform* RaycastHit::transform() const {
    return collider && collider->sceneObject() ? &collider->sceneObject()->transform() : nullptr;
}

void Physics::SyncTransforms() {
    // The queries sync on their own and don't need this call first.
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
    // The fraction runs from 0 to 1 along the segment: 0.25 of a length of 40 gives 10.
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
    // Bullet fills parallel arrays, so index i names the same hit in each of them. Unlike in
    // AllConvexHits, nothing here merges several hits on one collider.
    for (int i = 0; i < result.m_collisionObjects.size(); ++i) {
        RaycastHit hit;
        hit.point = FromBullet(result.m_hitPointWorld[i]);
        hit.normal = FromBullet(result.m_hitNormalWorld[i].normalized());
        hit.distance = result.m_hitFractions[i] * s.length;
        hit.collider = static_cast<Collider*>(result.m_collisionObjects[i]->getUserPointer());
        hits.push_back(hit);
    }
    // Bullet reports hits in the order it comes upon them, so the sort is what puts the nearest
    // first; equal distances have no set order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask) {
    const std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask);
    // The list is sorted, so a short span gets the nearest hits: 5 hits with room for 3 copy the
    // first 3 and return 3. Entries past the returned count keep their old contents.
    const size_t n = std::min(all.size(), results.size());
    std::copy_n(all.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace KestroEngine
