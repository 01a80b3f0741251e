#pragma once

#include <span>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

// Triangle geometry: vertices, one index list, normals and bounds. Nothing is drawn; renderers,
// filters and colliders hold meshes and tools read them.
class Mesh : public Asset {
public:
    static constexpr std::string_view kTypeName = "Mesh";
    std::string_view typeName() const noexcept override { return kTypeName; }

    const std::vector<Vector3>& vertices() const noexcept { return m_vertices; }
    // Keeps the triangles only while they still name existing vertices.
    void setVertices(std::vector<Vector3> vertices);
    const std::vector<int>& triangles() const noexcept { return m_triangles; }
    // Throws std::invalid_argument when the count is not a multiple of 3 or an index is out of range.
    void setTriangles(std::vector<int> triangles);
    const std::vector<Vector3>& normals() const noexcept { return m_normals; }
    int vertexCount() const noexcept { return static_cast<int>(m_vertices.size()); }

    // Area-weighted vertex normals from the triangles (clockwise triangles face their normal).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const noexcept { return m_bounds; }
    void Clear();

protected:
    void ReleaseContents() override { Clear(); }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    std::vector<Vector3> m_normals;
    Bounds m_bounds;
};

}  // namespace KestroEngine
