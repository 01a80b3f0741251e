#pragma once

#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// The corners of a calculated path, from the start to the end (or, for a partial path, to the point
// nearest the target that can be reached). Reusable: a new calculation keeps the corner storage.
class NavMeshPath : public Object {
public:
    NavMeshPath() { m_corners.reserve(kReservedCorners); }

    std::string_view typeName() const noexcept override { return "NavMeshPath"; }

    NavMeshPathStatus status() const noexcept { return m_status; }
    const std::vector<Vector3>& corners() const noexcept { return m_corners; }
    // Copies as many corners as fit; returns how many were copied.
    int GetCornersNonAlloc(std::span<Vector3> out) const;
    void ClearCorners();

    // Engine side: the result of a calculation.
    void Assign(NavMeshPathStatus status, std::span<const Vector3> corners);

private:
    static constexpr size_t kReservedCorners = 64;
    NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> m_corners;
};

}  // namespace KestroEngine
