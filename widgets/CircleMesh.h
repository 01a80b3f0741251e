#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {
class VertexHelper;
}

namespace CircleMesh {

// Counts below this are raised to it: fewer points make no disc.
inline constexpr int kMinSegments = 3;

// A disc fan around the pivot: radius half the width, the texture rectangle (min u, min v, max u, max v)
// stretched over width × height. `segments` rim points.
void Build(KestroEngine::VertexHelper& vh, float width, float height, const KestroEngine::Vector4& uv,
           int segments, const KestroEngine::Color32& color);

}  // namespace CircleMesh
