#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

// A polyline through a list of points. Nothing is drawn: the renderer is its points, widths, colours and
// whether it is switched on. Points are world positions, or local to the object without useWorldSpace.
class LineRenderer : public Behaviour {
    KESTRO_COMPONENT(LineRenderer)

public:
    LineRenderer();

    int positionCount() const noexcept { return static_cast<int>(m_positions.size()); }
    // New points are at the origin; a negative count reads as 0.
    void setPositionCount(int count);
    // An index outside 0..positionCount-1 is an error (std::out_of_range).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const noexcept { return m_positions; }
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }

    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

private:
    // Two points, as a new line renderer has.
    std::vector<Vector3> m_positions{Vector3(0, 0, 0), Vector3(0, 0, 1)};
};

}  // namespace KestroEngine
