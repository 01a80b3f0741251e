/*
 * Copies a path's corners out and replaces or clears them. Status and corners change together, so
 * a cleared path is PathInvalid with no corners.
 */
#include "engine/scene/NavMeshPath.h"

#include <algorithm>

namespace KestroEngine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> out) const {
    // With 5 corners and room for 3, the first 3 are copied.
    const size_t count = std::min(out.size(), m_corners.size());
    std::copy_n(m_corners.begin(), count, out.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() {
    m_corners.clear();
    m_status = NavMeshPathStatus::PathInvalid;
}

void NavMeshPath::Assign(NavMeshPathStatus status, std::span<const Vector3> corners) {
    m_status = status;
    m_corners.assign(corners.begin(), corners.end());
}

}  // namespace KestroEngine
