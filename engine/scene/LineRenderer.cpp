/*
 * Holds a line's points and registers them with its width and colour settings for serialization.
 * The number of points is set first; single points are then read or replaced by index.
 */
#include "engine/scene/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(LineRenderer, &Behaviour::StaticType(), [](auto& t) {
    t.Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
})

LineRenderer::LineRenderer() {
    SetFrameHooks(0);
}

// A negative count empties the line. Growing from 3 to 5 keeps the first three points and adds two
// at the origin; shrinking drops points from the end.
void LineRenderer::setPositionCount(int count) {
    m_positions.resize(count > 0 ? static_cast<size_t>(count) : 0u, Vector3(0, 0, 0));
}

// Never grows the line: an index equal to the count throws, so call setPositionCount first.
void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer.SetPosition: index " + std::to_string(index) +
                                " out of bounds (" + std::to_string(positionCount()) + " positions)");
    m_positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer.GetPosition: index " + std::to_string(index) +
                                " out of bounds (" + std::to_string(positionCount()) + " positions)");
    return m_positions[static_cast<size_t>(index)];
}

}  // namespace KestroEngine
