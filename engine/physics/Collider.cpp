/*
 * Keeps a Bullet collision object in step with each collider's transform and builds the box, ball
 * and capsule shapes. Enabling hands the collider to the physics world; disabling or destroying
 * takes it out again. SyncToWorld does the actual placing, and bounds() runs it before measuring.
 * Setters that change the size only mark the shape dirty, so an edit reaches Bullet at the next
 * sync, through the virtual MakeShape. The collider owns shape and object, while Bullet holds
 * plain pointers to both.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Collider, &Behaviour::StaticType(), [](auto& t) {
    t.Property("center", &Collider::center, &Collider::setCenter);
    t.Property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
})
KESTRO_DEFINE_TYPE(BoxCollider, &Collider::StaticType(),
                   [](auto& t) { t.Property("size", &BoxCollider::size, &BoxCollider::setSize); })
KESTRO_DEFINE_TYPE(SphereCollider, &Collider::StaticType(),
                   [](auto& t) { t.Property("radius", &SphereCollider::radius, &SphereCollider::setRadius); })
KESTRO_DEFINE_TYPE(CapsuleCollider, &Collider::StaticType(), [](auto& t) {
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
})
KESTRO_DEFINE_TYPE(Rigidbody, &Component::StaticType(), [](auto& t) {
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("detectCollisions", &Rigidbody::detectCollisions);
})

namespace {

// Triggers meet everything; plain colliders meet only triggers, so their pairs never reach the narrow
// phase (there is no collision response to compute).
constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet needs a positive size; a zero-sized volume becomes a point-like one.
float Positive(float v) {
    return std::max(std::fabs(v), 1e-4f);
}

}  // namespace

Collider::Collider() = default;

// The world has to let go before the members are freed, which happens after this body. m_object is
// declared after m_shape and so is destroyed first, while its shape still exists.
Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    const SceneObject* object = sceneObject();
    return object ? object->GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Remove(*this);
}

void Collider::SyncToWorld() {
    SceneObject* object = sceneObject();
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!object || !world) return;
    const Transform& transform = object->transform();
    const Vector3 scale = Abs(transform.lossyScale());
    btCollisionWorld& bullet = world->world();
    // The scale is compared exactly, so any change rebuilds, while moving or turning the object
    // keeps the shape. Centre and trigger flag need no dirty mark, as both are read afresh below.
    if (m_shapeDirty || !m_shape || scale.x != m_shapeScale.x || scale.y != m_shapeScale.y ||
        scale.z != m_shapeScale.z) {
        // Removing clears the broadphase handle, so the code below adds the object again with a
        // box computed from the new shape.
        if (m_object && m_object->getBroadphaseHandle()) bullet.removeCollisionObject(m_object.get());
        // The old shape is freed here while an existing m_object still points at it; nothing may
        // use the object until setCollisionShape below.
        m_shape = MakeShape(scale);
        m_shapeScale = scale;
        m_shapeDirty = false;
        if (!m_object) {
            m_object = std::make_unique<btCollisionObject>();
            m_object->setUserPointer(this);
            m_object->setActivationState(DISABLE_DEACTIVATION);
        }
        m_object->setCollisionShape(m_shape.get());
    }
    // Plain collision objects count as static to Bullet, and two static objects are never paired.
    m_object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const Quaternion r = transform.rotation();
    const Vector3 c = transform.TransformPoint(m_center);
    btTransform placed;
    placed.setOrigin(ToBullet(c));
    placed.setRotation(btQuaternion(r.x, r.y, r.z, r.w));
    m_object->setWorldTransform(placed);
    const bool trigger = m_isTrigger;
    const int group = trigger ? kTriggerGroup : kSolidGroup;
    // Bullet pairs two objects only if each one's group is in the other's mask. Solid and trigger
    // give 1 & 3 and 2 & 2, both non-zero, so they pair; two solids give 1 & 2, which is 0.
    const int mask = trigger ? (kSolidGroup | kTriggerGroup) : kTriggerGroup;
    btBroadphaseProxy* proxy = m_object->getBroadphaseHandle();
    if (!proxy) {
        // Adding computes the broadphase box from shape and transform, so both must be set by now.
        bullet.addCollisionObject(m_object.get(), group, mask);
    } else if (proxy->m_collisionFilterGroup != group || proxy->m_collisionFilterMask != mask) {
        // Bullet takes group and mask when an object is added, so a flipped trigger flag needs a
        // removal, which also drops the pairs made under the old mask.
        bullet.removeCollisionObject(m_object.get());
        bullet.addCollisionObject(m_object.get(), group, mask);
    }
}

Bounds Collider::bounds() {
    SceneObject* object = sceneObject();
    if (!m_object || !m_object->getBroadphaseHandle() || !object) {
        return Bounds(object ? object->transform().position() : Vector3::zero(), Vector3::zero());
    }
    SyncToWorld();
    btVector3 mn, mx;
    m_shape->getAabb(m_object->getWorldTransform(), mn, mx);
    Bounds b;
    b.SetMinMax({mn.x(), mn.y(), mn.z()}, {mx.x(), mx.y(), mx.z()});
    return b;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    const Vector3 s = Abs(m_size);
    return std::make_unique<btBoxShape>(
        btVector3(Positive(s.x * scale.x), Positive(s.y * scale.y), Positive(s.z * scale.z)) * 0.5f);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    auto shape = std::make_unique<btSphereShape>(Positive(m_radius * s));
    shape->setMargin(0);
    return shape;
}

void CapsuleCollider::setDirection(int axis) {
    // Checked before anything is stored, so a refused value leaves the capsule as it was, and
    // MakeShape can treat whatever is neither 0 nor 2 as y.
    if (axis < 0 || axis > 2) throw std::invalid_argument("capsule direction must be 0, 1 or 2");
    m_direction = axis;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    // With radius 0.5, height 2, direction 1 and scale (1, 2, 1), the radius stays 0.5 and the
    // cylinder is 4 - 1 = 3. At scale (3, 1, 1) the radius is 1.5 and 2 - 3 is raised to 0, a
    // ball.
    const float along = m_direction == 0 ? scale.x : m_direction == 1 ? scale.y : scale.z;
    const float across = m_direction == 0   ? std::max(scale.y, scale.z)
                         : m_direction == 1 ? std::max(scale.x, scale.z)
                                            : std::max(scale.x, scale.y);
    const float radius = Positive(m_radius * across);
    // The length counts the caps; a capsule shorter than its two caps is a ball.
    const float cylinder = std::max(0.0f, std::fabs(m_height) * along - 2.0f * radius);
    if (m_direction == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (m_direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace KestroEngine
