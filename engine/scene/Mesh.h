#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

class Mesh;

// Up to four bones that move one vertex; kept as plain data, nothing is skinned.
struct BoneWeight {
    std::array<int, 4> boneIndex{};
    std::array<float, 4> weight{};
    bool operator==(const BoneWeight&) const = default;
};

// One piece of a mesh combination: a sub-mesh of a source mesh.
struct CombineInstance {
    Ref<Mesh> mesh;
    int subMeshIndex = 0;
};

// Triangle geometry: vertices, index lists (one per sub-mesh), normals, bounds, and the skinning data
// (bind poses, bone weights). Nothing is drawn; renderers, filters and colliders hold meshes and tools
// read them.
class Mesh : public Asset {
public:
    static constexpr std::string_view kTypeName = "Mesh";
    std::string_view typeName() const noexcept override { return kTypeName; }

    const std::vector<Vector3>& vertices() const noexcept { return m_vertices; }
    // Keeps the triangles only while they still name existing vertices.
    void setVertices(std::vector<Vector3> vertices);
    // Every sub-mesh's triangles, one after the other.
    const std::vector<int>& triangles() const noexcept { return m_triangles; }
    // Makes the mesh one sub-mesh. Throws std::invalid_argument when the count is not a multiple of 3 or
    // an index is out of range.
    void setTriangles(std::vector<int> triangles);

    int subMeshCount() const noexcept { return static_cast<int>(m_subMeshes.size()); }
    // Throws std::out_of_range for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Replaces the sub-meshes; the same checks as setTriangles.
    void setSubMeshes(std::vector<std::vector<int>> subMeshes);

    const std::vector<Matrix4x4>& bindposes() const noexcept { return m_bindposes; }
    void setBindposes(std::vector<Matrix4x4> bindposes) { m_bindposes = std::move(bindposes); }
    // Empty, or one per vertex.
    const std::vector<BoneWeight>& boneWeights() const noexcept { return m_boneWeights; }
    // Throws std::invalid_argument when the count is neither 0 nor the vertex count.
    void setBoneWeights(std::vector<BoneWeight> weights);

    // Replaces this mesh with the pieces, one sub-mesh per piece (or all in one with `mergeSubMeshes`);
    // vertices and weights are appended in piece order and each piece's bone indices are shifted past the
    // bind poses of the pieces before it. No transform matrices are applied. Throws
    // std::invalid_argument for a null mesh or a sub-mesh index out of range.
    void CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes = true);

    // {"vertices": [[x, y, z], ...], "triangles": [...] or "subMeshes": [[...], ...], "bindposes":
    // [[16 floats, column by column], ...], "boneWeights": [{"bones": [4], "weights": [4]}, ...]}.
    // Null with `error` on malformed input.
    static Ref<Mesh> FromJson(std::string_view text, std::string* error);
    const std::vector<Vector3>& normals() const noexcept { return m_normals; }
    int vertexCount() const noexcept { return static_cast<int>(m_vertices.size()); }

    // Area-weighted vertex normals from the triangles (clockwise triangles face their normal).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const noexcept { return m_bounds; }
    void Clear();

private:
    void CheckTriangles(const std::vector<int>& triangles) const;
    void JoinSubMeshes();

protected:
    void ReleaseContents() override { Clear(); }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;  // the sub-meshes concatenated
    std::vector<std::vector<int>> m_subMeshes;
    std::vector<Vector3> m_normals;
    std::vector<Matrix4x4> m_bindposes;
    std::vector<BoneWeight> m_boneWeights;
    Bounds m_bounds;
};

}  // namespace KestroEngine
