#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace KestroEngine {

// A flat polygon collider: `points` (plus `offset`) in the object's local x-y plane, placed by its
// transform and tested in world x and y. It answers point queries only; it takes no part in the 3D
// physics world.
class PolygonCollider2D : public Behaviour {
    KESTRO_COMPONENT(PolygonCollider2D)

public:
    PolygonCollider2D() = default;

    const Vector2& offset() const noexcept { return m_offset; }
    void setOffset(const Vector2& v) noexcept { m_offset = v; }
    const std::vector<Vector2>& points() const noexcept { return m_points; }
    void setPoints(std::vector<Vector2> points) { m_points = std::move(points); }

    // Whether the world point (x, y) lies inside the placed polygon (even-odd rule). False while the
    // collider is disabled or inactive, and for fewer than three points.
    bool OverlapPoint(const Vector2& worldPoint) const;

private:
    Vector2 m_offset;
    std::vector<Vector2> m_points;
};

}  // namespace KestroEngine
