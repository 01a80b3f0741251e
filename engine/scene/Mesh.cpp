/*
 * Edits a mesh while keeping its parts in step: the sub-meshes are the source, JoinSubMeshes
 * rebuilds the flat triangle list from them, and the bounds follow the vertices. Vertices have to
 * be set before triangles and bone weights, since both are checked against the vertex count. The
 * setters do not recompute normals; RecalculateNormals does.
 */
#include "engine/scene/Mesh.h"

#include <stdexcept>

namespace KestroEngine {

void Mesh::setVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    // One index past the new end drops all triangles and sub-meshes: going from 4 vertices to 3
    // while index 3 is in use clears them, and growing keeps them.
    for (int index : m_triangles)
        if (index >= vertexCount()) {
            m_triangles.clear();
            m_subMeshes.clear();
            break;
        }
    // Normals and weights survive an edit that keeps the vertex count, with their old values.
    if (m_normals.size() != m_vertices.size()) m_normals.clear();
    if (m_boneWeights.size() != m_vertices.size()) m_boneWeights.clear();
    RecalculateBounds();
}

void Mesh::CheckTriangles(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) throw std::invalid_argument("Mesh triangles must come in threes");
    for (int index : triangles)
        if (index < 0 || index >= vertexCount())
            throw std::invalid_argument("Mesh triangle index " + std::to_string(index) + " is out of range");
}

void Mesh::setTriangles(std::vector<int> triangles) {
    // Checked before anything changes, so a throw leaves the mesh as it was.
    CheckTriangles(triangles);
    m_subMeshes.clear();
    m_subMeshes.push_back(std::move(triangles));
    JoinSubMeshes();
}

void Mesh::setSubMeshes(std::vector<std::vector<int>> subMeshes) {
    for (const auto& triangles : subMeshes) CheckTriangles(triangles);
    m_subMeshes = std::move(subMeshes);
    JoinSubMeshes();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range("Mesh has no sub-mesh " + std::to_string(subMesh));
    return m_subMeshes[static_cast<size_t>(subMesh)];
}

void Mesh::JoinSubMeshes() {
    m_triangles.clear();
    for (const auto& triangles : m_subMeshes)
        m_triangles.insert(m_triangles.end(), triangles.begin(), triangles.end());
}

void Mesh::setBoneWeights(std::vector<BoneWeight> weights) {
    if (!weights.empty() && weights.size() != m_vertices.size())
        throw std::invalid_argument("Mesh bone weights must be one per vertex");
    m_boneWeights = std::move(weights);
}

void Mesh::RecalculateNormals() {
    m_normals.assign(m_vertices.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        const Vector3& a = m_vertices[m_triangles[t]];
        const Vector3& b = m_vertices[m_triangles[t + 1]];
        const Vector3& c = m_vertices[m_triangles[t + 2]];
        // Left-handed: a clockwise triangle seen from above gives +Y.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        // The cross product keeps its full length, twice the triangle's area, so larger triangles
        // pull a shared vertex's normal harder.
        for (size_t k = 0; k < 3; ++k) m_normals[m_triangles[t + k]] += n;
    }
    for (Vector3& n : m_normals) n = n.normalized();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    Vector3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const Vector3& v : m_vertices) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    // Corners (0, 0, 0) and (2, 4, 0) give centre (1, 2, 0) and size (2, 4, 0).
    m_bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::Clear() {
    m_vertices.clear();
    m_triangles.clear();
    m_subMeshes.clear();
    m_normals.clear();
    m_bindposes.clear();
    m_boneWeights.clear();
    m_bounds = Bounds();
}

}  // namespace KestroEngine
