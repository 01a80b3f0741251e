#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace KestroEngine {

// Which sides of a character controller touched something during its last move.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(int(a) | int(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (int(flags) & int(flag)) != 0;
}

// An upright capsule moved by code against the physics world's colliders (triggers aside): Move sweeps
// it along the motion and slides along what it meets. A move climbs ledges up to `stepOffset` and
// surfaces no steeper than `slopeLimit` degrees; steeper ones stop it like walls. It keeps `skinWidth`
// from what it touches. Grounded means the last move ended standing on a walkable surface.
class CharacterController : public Collider {
    KESTRO_COMPONENT(CharacterController)

public:
    CharacterController() = default;

    float radius() const noexcept { return m_radius; }
    void setRadius(float r) noexcept {
        m_radius = r;
        MarkShapeDirty();
    }
    // The whole length, caps included.
    float height() const noexcept { return m_height; }
    void setHeight(float h) noexcept {
        m_height = h;
        MarkShapeDirty();
    }
    float slopeLimit() const noexcept { return m_slopeLimit; }
    void setSlopeLimit(float degrees) noexcept { m_slopeLimit = degrees; }
    float stepOffset() const noexcept { return m_stepOffset; }
    void setStepOffset(float offset) noexcept { m_stepOffset = offset; }
    float skinWidth() const noexcept { return m_skinWidth; }
    void setSkinWidth(float width) noexcept { m_skinWidth = width; }
    float minMoveDistance() const noexcept { return m_minMoveDistance; }
    void setMinMoveDistance(float distance) noexcept { m_minMoveDistance = distance; }

    bool isGrounded() const noexcept { return HasFlag(m_flags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const noexcept { return m_flags; }
    // World units per second of the last move, over the frame time it ran in.
    const Vector3& velocity() const noexcept { return m_velocity; }

    // Moves by `motion` (world units) at once; motions shorter than minMoveDistance do nothing.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (units per second, its height ignored) for this frame, with gravity; true when
    // grounded afterwards.
    bool SimpleMove(const Vector3& speed);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    float m_slopeLimit = 45.0f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.08f;
    float m_minMoveDistance = 0.001f;
    CollisionFlags m_flags = CollisionFlags::None;
    Vector3 m_velocity;
    float m_fallSpeed = 0.0f;  // of SimpleMove's gravity
};

}  // namespace KestroEngine
