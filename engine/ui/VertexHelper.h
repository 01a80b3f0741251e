#pragma once

#include <vector>

#include "engine/ui/UIVertex.h"

namespace KestroEngine {

// The mesh of a graphic while it is built: graphics fill it, mesh modifiers rework it.
class VertexHelper {
public:
    void Clear() { m_mesh.Clear(); }
    int currentVertCount() const { return static_cast<int>(m_mesh.vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_mesh.indices.size()); }

    // Out-of-range indices read the default vertex and write nothing.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    void AddVert(const UIVertex& v) { m_mesh.vertices.push_back(v); }
    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0, const Vector2& uv1 = {});
    // Indices that name missing vertices are refused, so a mesh never points outside itself.
    void AddTriangle(int a, int b, int c);
    // Four vertices and the triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Three vertices per triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The mesh as three vertices per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    std::vector<UIVertex>& vertices() noexcept { return m_mesh.vertices; }
    std::vector<int>& indices() noexcept { return m_mesh.indices; }
    const UIMesh& mesh() const noexcept { return m_mesh; }
    void FillMesh(UIMesh& out) const { out = m_mesh; }

private:
    UIMesh m_mesh;
};

}  // namespace KestroEngine
