#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(CharacterController, &Collider::StaticType(), [](auto& t) {
    t.Property("radius", &CharacterController::radius, &CharacterController::setRadius);
    t.Property("height", &CharacterController::height, &CharacterController::setHeight);
    t.Property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::setSlopeLimit);
    t.Property("stepOffset", &CharacterController::stepOffset, &CharacterController::setStepOffset);
    t.Property("skinWidth", &CharacterController::skinWidth, &CharacterController::setSkinWidth);
    t.Property("minMoveDistance", &CharacterController::minMoveDistance,
               &CharacterController::setMinMoveDistance);
})

namespace {

constexpr float kGravity = 9.81f;
constexpr int kSlideSteps = 4;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The nearest solid collider along a sweep, never the mover itself or a trigger.
struct SweepResult : btCollisionWorld::ClosestConvexResultCallback {
    SweepResult(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), m_self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == m_self) return false;
        const auto* collider = static_cast<const Collider*>(object->getUserPointer());
        // The world's groups pair solids only with triggers; sweeps look at solids alone.
        return !(collider && collider->isTrigger());
    }
    const btCollisionObject* m_self;
};

struct Hit {
    bool hit = false;
    float distance = 0.0f;  // along the sweep, before the skin is kept
    Vector3 normal;
};

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const Vector3& scale) const {
    const float radius = std::max(m_radius * std::max(scale.x, scale.z), 1e-4f);
    const float cylinder = std::max(m_height * scale.y - 2.0f * radius, 0.0f);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    Transform* t = transform();
    if (!t || !(motion.magnitude() >= m_minMoveDistance) || !std::isfinite(motion.sqrMagnitude()))
        return CollisionFlags::None;
    PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return CollisionFlags::None;
    world->Sync();
    btCollisionWorld& bullet = world->world();
    const Vector3 scale = t->lossyScale();
    const float radius = std::max(m_radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-4f);
    const btCapsuleShape shape(radius, std::max(m_height * std::fabs(scale.y) - 2.0f * radius, 0.0f));
    const float skin = std::max(m_skinWidth, 0.0f);
    const float walkable = std::cos(Mathf::Clamp(m_slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);

    const Vector3 offset = t->TransformPoint(center()) - t->position();
    const Vector3 start = t->position() + offset;
    Vector3 at = start;
    auto sweep = [&](const Vector3& move) {
        Hit result;
        const float length = move.magnitude();
        if (length < 1e-6f) return result;
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(ToBt(at));
        to.setOrigin(ToBt(at + move));
        SweepResult callback(from.getOrigin(), to.getOrigin(), collisionObject());
        bullet.convexSweepTest(&shape, from, to, callback);
        if (callback.hasHit()) {
            result.hit = true;
            result.distance = callback.m_closestHitFraction * length;
            result.normal = FromBt(callback.m_hitNormalWorld).normalized();
        }
        return result;
    };
    // Travels along `move` up to what it meets, keeping the skin. The sweep probes one skin further, so
    // something within the skin of the end counts as touched (a hit) though the whole move was made.
    auto travel = [&](const Vector3& move) {
        const float length = move.magnitude();
        if (length < 1e-6f) return Hit{};
        const Vector3 dir = move / length;
        const Hit hit = sweep(dir * (length + skin));
        const float go = hit.hit ? Mathf::Clamp(hit.distance - skin, 0.0f, length) : length;
        at += dir * go;
        return hit;
    };

    CollisionFlags flags = CollisionFlags::None;
    const Vector3 up = Vector3::up();
    Vector3 horizontal{motion.x, 0.0f, motion.z};
    const float vertical = motion.y;

    // Up by the step offset first, so a ledge that low is walked onto; given back on the way down.
    float lifted = 0.0f;
    if (horizontal.sqrMagnitude() > 0.0f && m_stepOffset > 0.0f) {
        const Vector3 before = at;
        travel(up * m_stepOffset);
        lifted = at.y - before.y;
    }
    Vector3 remaining = horizontal;
    for (int i = 0; i < kSlideSteps && remaining.sqrMagnitude() > 1e-10f; ++i) {
        const Vector3 before = at;
        const Hit hit = travel(remaining);
        if (!hit.hit) break;
        remaining -= at - before;
        // Walls and slopes too steep slide the rest along them, never up them.
        flags = flags | (hit.normal.y >= walkable ? CollisionFlags::Below : CollisionFlags::Sides);
        Vector3 along = remaining - hit.normal * Vector3::Dot(remaining, hit.normal);
        if (hit.normal.y < walkable) along.y = 0.0f;
        remaining = along;
    }
    // Down again by what was lifted plus the motion's own fall (or up by its rise).
    const float down = vertical - lifted;
    if (down < 0.0f) {
        const Hit hit = travel(up * down);
        if (hit.hit)
            flags = flags | (hit.normal.y >= walkable ? CollisionFlags::Below : CollisionFlags::Sides);
        // Landed on a slope too steep to stand on after a lift: the step did not hold.
        if (hit.hit && hit.normal.y < walkable && lifted > 0.0f) {
            at = start + Vector3{0.0f, vertical, 0.0f};
            flags = CollisionFlags::Sides;
        }
    } else if (down > 0.0f) {
        const Hit hit = travel(up * down);
        if (hit.hit) flags = flags | CollisionFlags::Above;
    }
    m_flags = flags;
    const float dt = Time::deltaTime();
    m_velocity = dt > 0.0f ? (at - start) / dt : Vector3::zero();
    t->setPosition(at - offset);
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime();
    if (!(dt > 0.0f)) return isGrounded();
    m_fallSpeed = isGrounded() ? kGravity * dt : m_fallSpeed + kGravity * dt;
    Move(Vector3{speed.x * dt, -m_fallSpeed * dt, speed.z * dt});
    if (isGrounded()) m_fallSpeed = 0.0f;
    return isGrounded();
}

}  // namespace KestroEngine
