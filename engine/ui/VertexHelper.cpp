/*
 * Reads and edits one indexed mesh, where each group of three entries in indices names a
 * triangle's corners in vertices. The add methods append vertices first and then pass their
 * indices to AddTriangle, which refuses any that do not exist yet.
 */
#include "engine/ui/VertexHelper.h"

namespace KestroEngine {

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= currentVertCount()) {
        vertex = UIVertex::simpleVert();
        return;
    }
    vertex = m_mesh.vertices[index];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= currentVertCount()) return;
    m_mesh.vertices[index] = vertex;
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0,
                           const Vector2& uv1) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    m_mesh.vertices.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
    m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = currentVertCount();
    for (const auto& v : quad) m_mesh.vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Drops an incomplete last triangle: 8 vertices give 8 - 2 = 6, so two triangles.
    const size_t whole = stream.size() - stream.size() % 3;
    for (size_t i = 0; i < whole; i += 3) {
        const int start = currentVertCount();
        m_mesh.vertices.insert(m_mesh.vertices.end(), stream.begin() + i, stream.begin() + i + 3);
        AddTriangle(start, start + 1, start + 2);
    }
}

// Shared corners are written out again, so a quad's 4 vertices become 6. The lookup is unchecked:
// code that edits indices() directly must keep them in range.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_mesh.indices.size());
    for (int i : m_mesh.indices) stream.push_back(m_mesh.vertices[i]);
}

}  // namespace KestroEngine
