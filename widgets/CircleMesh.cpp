/*
 * Builds a disc as a triangle fan: vertex 0 is the centre, vertices 1 to n run round the rim, and
 * uv grows linearly from the middle of the texture rectangle.
 */
#include "widgets/CircleMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/VertexHelper.h"

namespace CircleMesh {

void Build(KestroEngine::VertexHelper& vh, float width, float height, const KestroEngine::Vector4& uv,
           int segments, const KestroEngine::Color32& color) {
    vh.Clear();
    const int n = std::max(segments, kMinSegments);
    const float cu = (uv.x + uv.z) * 0.5f, cv = (uv.y + uv.w) * 0.5f;
    // A zero-sized rectangle has no texture spread to divide.
    const float du = width != 0 ? (uv.z - uv.x) / width : 0.0f;
    const float dv = height != 0 ? (uv.w - uv.y) / height : 0.0f;
    vh.AddVert({0, 0, 0}, color, {cu, cv});
    const float r = width * 0.5f;
    const float step = 6.2831855f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float a = step * static_cast<float>(i);
        const float x = r * std::cos(a), y = r * std::sin(a);
        vh.AddVert({x, y, 0}, color, {cu + x * du, cv + y * dv});
    }
    // With n = 4 this adds (1,0,2), (2,0,3) and (3,0,4); the last triangle (4,0,1) joins the rim's
    // end to its start.
    for (int i = 0; i + 1 < n; ++i) vh.AddTriangle(i + 1, 0, i + 2);
    vh.AddTriangle(n, 0, 1);
}

}  // namespace CircleMesh
