/*
 * Joins sub-meshes of several meshes into one in three passes: check the pieces, decide whether
 * normals and weights can be carried over, then append geometry with shifted indices. The result
 * grows in local lists and replaces the old contents at the end, so this mesh may itself be among
 * the pieces and a bad piece leaves it untouched.
 */
#include <stdexcept>
#include <string>

#include "engine/scene/Mesh.h"

namespace KestroEngine {

void Mesh::CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes) {
    for (const CombineInstance& piece : pieces) {
        if (!piece.mesh) throw std::invalid_argument("CombineMeshes: a piece has no mesh");
        if (piece.subMeshIndex < 0 || piece.subMeshIndex >= piece.mesh->subMeshCount())
            throw std::invalid_argument("CombineMeshes: mesh " + piece.mesh->name() + " has no sub-mesh " +
                                        std::to_string(piece.subMeshIndex));
    }
    std::vector<Vector3> vertices, normals;
    std::vector<std::vector<int>> subMeshes;
    std::vector<Matrix4x4> bindposes;
    std::vector<BoneWeight> weights;
    // Normals are kept only if each piece has a full set, since a partial list would not line up
    // with the vertices. Weights are kept as soon as one piece has them.
    bool allNormals = true, anyWeights = false;
    for (const CombineInstance& piece : pieces) {
        allNormals = allNormals && piece.mesh->normals().size() == piece.mesh->vertices().size();
        anyWeights = anyWeights || !piece.mesh->boneWeights().empty();
    }
    const Mesh* previous = nullptr;
    int vertexBase = 0;
    for (const CombineInstance& piece : pieces) {
        const Mesh& mesh = *piece.mesh;
        // Sub-meshes of one mesh in a row share its vertices, weights and bind poses.
        if (previous != &mesh) {
            // Only the mesh just before is compared, so pieces A, B, A append A's vertices twice.
            previous = &mesh;
            vertexBase = static_cast<int>(vertices.size());
            const int boneBase = static_cast<int>(bindposes.size());
            vertices.insert(vertices.end(), mesh.vertices().begin(), mesh.vertices().end());
            if (allNormals) normals.insert(normals.end(), mesh.normals().begin(), mesh.normals().end());
            bindposes.insert(bindposes.end(), mesh.bindposes().begin(), mesh.bindposes().end());
            // A mesh without weights gets zeroed entries, which keeps the list at one entry per
            // vertex for the meshes after it.
            if (anyWeights && mesh.boneWeights().empty()) weights.resize(vertices.size());
            if (anyWeights)
                for (BoneWeight w : mesh.boneWeights()) {
                    // With 3 bind poses already appended, bone 1 of this mesh becomes bone 4.
                    for (int& bone : w.boneIndex) bone += boneBase;
                    weights.push_back(w);
                }
        }
        std::vector<int> triangles = mesh.GetTriangles(piece.subMeshIndex);
        for (int& index : triangles) index += vertexBase;
        if (mergeSubMeshes && !subMeshes.empty())
            subMeshes.front().insert(subMeshes.front().end(), triangles.begin(), triangles.end());
        else
            subMeshes.push_back(std::move(triangles));
    }
    Clear();
    m_vertices = std::move(vertices);
    m_normals = std::move(normals);
    m_bindposes = std::move(bindposes);
    m_boneWeights = std::move(weights);
    m_subMeshes = std::move(subMeshes);
    JoinSubMeshes();
    RecalculateBounds();
}

}  // namespace KestroEngine
