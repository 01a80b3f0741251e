/*
 * Tests a world point against the polygon by placing its points with the transform and counting
 * the edges crossed to the right of the point.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(PolygonCollider2D, &Behaviour::StaticType(), [](auto& t) {
    t.Property("offset", &PolygonCollider2D::offset, &PolygonCollider2D::setOffset);
    t.Property("points", &PolygonCollider2D::points, &PolygonCollider2D::setPoints);
})

bool PolygonCollider2D::OverlapPoint(const Vector2& p) const {
    if (!isActiveAndEnabled() || m_points.size() < 3) return false;
    const Transform* t = transform();
    std::vector<Vector2> world;
    world.reserve(m_points.size());
    for (const Vector2& local : m_points) {
        const Vector3 w = t ? t->TransformPoint({local.x + m_offset.x, local.y + m_offset.y, 0})
                            : Vector3{local.x + m_offset.x, local.y + m_offset.y, 0};
        world.push_back({w.x, w.y});
    }
    bool inside = false;
    // j trails i and starts at the last point, so the first edge closes the polygon.
    for (size_t i = 0, j = world.size() - 1; i < world.size(); j = i++) {
        const Vector2& a = world[i];
        const Vector2& b = world[j];
        // The first test also rules out a zero b.y - a.y. For the square (0,0), (2,0), (2,2),
        // (0,2) and p (1,1), only the edge at x = 2 toggles.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace KestroEngine
