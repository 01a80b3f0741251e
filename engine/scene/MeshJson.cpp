/*
 * Builds a mesh from JSON text. The small readers throw on a wrong type, FromJson passes the parts
 * to the mesh's own setters, which throw on bad indices or counts, and one catch turns such
 * failures into a null result and a message. The order matters: triangles are checked against the
 * vertices, bones against the bind poses, and weights against the vertex count.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/Mesh.h"

namespace KestroEngine {

namespace {

using nlohmann::json;

float Number(const json& value, const char* what) {
    if (!value.is_number()) throw std::invalid_argument(std::string(what) + " must be numbers");
    return value.get<float>();
}

std::vector<int> Indices(const json& list, const char* what) {
    if (!list.is_array()) throw std::invalid_argument(std::string(what) + " must be an array of indices");
    std::vector<int> out;
    for (const json& index : list) {
        // 1.0 is refused as well, since the parser stores it as a floating-point number.
        if (!index.is_number_integer()) throw std::invalid_argument(std::string(what) + " must be integers");
        out.push_back(index.get<int>());
    }
    return out;
}

const json& ArrayField(const json& tree, const char* name) {
    // Static, so that the reference returned for an absent field outlives the call.
    static const json empty = json::array();
    if (!tree.contains(name)) return empty;
    const json& value = tree[name];
    if (!value.is_array()) throw std::invalid_argument(std::string("\"") + name + "\" must be an array");
    return value;
}

}  // namespace

Ref<Mesh> Mesh::FromJson(std::string_view text, std::string* error) {
    // Parsing with exceptions off gives a discarded value on bad syntax, which then fails the
    // object test below.
    const json tree = json::parse(text, nullptr, false);
    try {
        if (!tree.is_object()) throw std::invalid_argument("not a JSON object");
        auto mesh = MakeRef<Mesh>();
        std::vector<Vector3> vertices;
        for (const json& v : ArrayField(tree, "vertices")) {
            if (!v.is_array() || v.size() != 3) throw std::invalid_argument("a vertex must be [x, y, z]");
            vertices.push_back(
                {Number(v[0], "vertices"), Number(v[1], "vertices"), Number(v[2], "vertices")});
        }
        mesh->setVertices(std::move(vertices));
        // Sub-meshes win when both fields are present. With neither, the empty triangle list still
        // makes one empty sub-mesh.
        if (tree.contains("subMeshes")) {
            std::vector<std::vector<int>> subMeshes;
            for (const json& sub : ArrayField(tree, "subMeshes"))
                subMeshes.push_back(Indices(sub, "subMeshes"));
            mesh->setSubMeshes(std::move(subMeshes));
        } else {
            mesh->setTriangles(Indices(ArrayField(tree, "triangles"), "triangles"));
        }
        std::vector<Matrix4x4> bindposes;
        for (const json& m : ArrayField(tree, "bindposes")) {
            if (!m.is_array() || m.size() != 16)
                throw std::invalid_argument("a bind pose must be 16 numbers");
            Matrix4x4 pose;
            for (int i = 0; i < 16; ++i) pose[i] = Number(m[static_cast<size_t>(i)], "bindposes");
            bindposes.push_back(pose);
        }
        mesh->setBindposes(std::move(bindposes));
        std::vector<BoneWeight> weights;
        for (const json& w : ArrayField(tree, "boneWeights")) {
            if (!w.is_object()) throw std::invalid_argument("a bone weight must be an object");
            const std::vector<int> bones = Indices(w.value("bones", json::array()), "bones");
            // An absent list counts as empty, so an empty object gives its vertex an all-zero
            // weight.
            const json& values = w.contains("weights") ? w["weights"] : json::array();
            if (bones.size() > 4 || !values.is_array() || values.size() != bones.size())
                throw std::invalid_argument("a bone weight takes up to 4 bones with one weight each");
            BoneWeight weight;
            for (size_t i = 0; i < bones.size(); ++i) {
                if (bones[i] < 0 || static_cast<size_t>(bones[i]) >= mesh->bindposes().size())
                    throw std::invalid_argument("a bone weight names a bone without a bind pose");
                // Slots past the list stay zero: bones [2] with weights [1] give indices 2, 0, 0,
                // 0 and weights 1, 0, 0, 0.
                weight.boneIndex[i] = bones[i];
                weight.weight[i] = Number(values[i], "weights");
            }
            weights.push_back(weight);
        }
        mesh->setBoneWeights(std::move(weights));
        // The format carries no normals, so they are derived once vertices and triangles are in
        // place.
        mesh->RecalculateNormals();
        return mesh;
    } catch (const std::exception& e) {
        if (error) *error = std::string("Mesh: ") + e.what();
        return nullptr;
    }
}

}  // namespace KestroEngine
