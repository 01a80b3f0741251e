#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

// One vertex of a UI mesh, in the graphic's local space (origin at its pivot).
struct UIVertex {
    Vector3 position;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;

    // The default vertex: at the origin, white, no texture coordinates.
    static UIVertex simpleVert() { return {}; }
    bool operator==(const UIVertex&) const = default;
};

// A graphic's finished mesh: vertices and triangles (three indices each).
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace KestroEngine
