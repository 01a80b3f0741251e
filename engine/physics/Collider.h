#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace KestroEngine {

class Rigidbody;

// A collision volume on a scene object, placed by the object's transform (its centre in local space,
// its size scaled by the transform's scale). Enabled colliders on active objects take part in ray
// queries and, when one of a pair is a trigger, in trigger events after each fixed step. There are no
// dynamics: colliders go where their transforms put them.
class Collider : public Behaviour {
    KESTRO_COMPONENT(Collider)

public:
    ~Collider() override;

    const Vector3& center() const noexcept { return m_center; }
    void setCenter(const Vector3& c) noexcept { m_center = c; }
    bool isTrigger() const noexcept { return m_isTrigger; }
    void setIsTrigger(bool v) noexcept { m_isTrigger = v; }
    // The rigid body on this object or its parents; null when there is none.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the volume; empty at the object's position while not in the world.
    Bounds bounds();

    // The physics world's handle of this collider; null while it is not in the world.
    btCollisionObject* collisionObject() const noexcept { return m_object.get(); }
    // Places the collision object after the transform, rebuilding its shape when the scaled size changed.
    void SyncToWorld();

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;

    // The shape at the given world scale (absolute values); its origin is the volume's centre.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
    // The scaled size the shape was built for changed: the next sync rebuilds it.
    void MarkShapeDirty() noexcept { m_shapeDirty = true; }

private:
    Vector3 m_center;
    bool m_isTrigger = false;
    bool m_shapeDirty = true;
    Vector3 m_shapeScale;
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object;
};

// A box of `size` around the centre.
class BoxCollider : public Collider {
    KESTRO_COMPONENT(BoxCollider)

public:
    BoxCollider() = default;
    const Vector3& size() const noexcept { return m_size; }
    void setSize(const Vector3& s) noexcept {
        m_size = s;
        MarkShapeDirty();
    }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    Vector3 m_size = Vector3::one();
};

// A ball; a non-uniform scale takes its largest component.
class SphereCollider : public Collider {
    KESTRO_COMPONENT(SphereCollider)

public:
    SphereCollider() = default;
    float radius() const noexcept { return m_radius; }
    void setRadius(float r) noexcept {
        m_radius = r;
        MarkShapeDirty();
    }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float m_radius = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z); `height` is its whole length, caps included.
class CapsuleCollider : public Collider {
    KESTRO_COMPONENT(CapsuleCollider)

public:
    CapsuleCollider() = default;
    float radius() const noexcept { return m_radius; }
    void setRadius(float r) noexcept {
        m_radius = r;
        MarkShapeDirty();
    }
    float height() const noexcept { return m_height; }
    void setHeight(float h) noexcept {
        m_height = h;
        MarkShapeDirty();
    }
    int direction() const noexcept { return m_direction; }
    // Values outside 0..2 are refused (std::invalid_argument).
    void setDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

// Marks an object as moved by code rather than by a simulation; the host uses only its flags.
class Rigidbody : public Component {
    KESTRO_COMPONENT(Rigidbody)

public:
    Rigidbody() = default;
    bool isKinematic = false;
    bool useGravity = true;
    bool detectCollisions = true;
};

}  // namespace KestroEngine
