/*
 * Builds small meshes from JSON, combines them and checks how indices, bone references and bind
 * poses are renumbered when several sources share one vertex list. Pieces can stay separate
 * submeshes or be merged into one. The rest feeds malformed input to the mesh and string list
 * loaders and expects a null result, not an exception. CombineMeshes, by contrast, reports bad
 * pieces by throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/StringHolder.h"
#include "engine/scene/Mesh.h"

using namespace KestroEngine;

namespace {

// A parse failure is recorded with its message but does not stop the test, so the caller may then
// hold a null mesh.
Ref<Mesh> Parse(const std::string& json) {
    std::string error;
    auto mesh = Mesh::FromJson(json, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

TEST(MeshCombineTest, PiecesBecomeSubMeshesWithShiftedIndicesAndBones) {
    // Vertex 0 follows bone 1 and the others bone 0, so a lost or shifted bone index can be told
    // apart.
    const auto quad = Parse(R"({"vertices": [[0,0,0],[1,0,0],[0,1,0],[1,1,0]], "subMeshes": [[0,1,2],[1,3,2]],
        "bindposes": [[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1], [1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1]],
        "boneWeights": [{"bones": [1], "weights": [1]}, {"bones": [0], "weights": [1]},
                        {"bones": [0], "weights": [1]}, {"bones": [0], "weights": [1]}]})");
    // Its bind pose scales by 2 and so can be recognised among the identity matrices of the quad.
    const auto tri = Parse(R"({"vertices": [[5,5,5],[6,5,5],[5,6,5]], "triangles": [0,2,1],
        "bindposes": [[2,0,0,0,0,2,0,0,0,0,2,0,0,0,0,1]],
        "boneWeights": [{"bones": [0], "weights": [1]}, {"bones": [0], "weights": [1]},
                        {"bones": [0, 0], "weights": [0.5, 0.5]}]})");
    const std::vector<CombineInstance> pieces{{quad, 0}, {quad, 1}, {tri, 0}};

    Mesh separate;
    separate.CombineMeshes(pieces, false);
    ASSERT_EQ(separate.subMeshCount(), 3);
    // Both quad pieces share its four vertices and two bind poses.
    EXPECT_EQ(separate.vertexCount(), 7);
    EXPECT_EQ(separate.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(separate.GetTriangles(1), (std::vector<int>{1, 3, 2}));
    // The triangle comes after the quad's four vertices, so 0, 2, 1 becomes 4, 6, 5 with the
    // winding kept.
    EXPECT_EQ(separate.GetTriangles(2), (std::vector<int>{4, 6, 5}));
    ASSERT_EQ(separate.bindposes().size(), 3u);
    EXPECT_FLOAT_EQ(separate.bindposes()[2].m00, 2.0f);
    ASSERT_EQ(separate.boneWeights().size(), 7u);
    EXPECT_EQ(separate.boneWeights()[0].boneIndex[0], 1);
    // Vertex 6 is the triangle's last one. Its second influence named bone 0, which moves up by
    // the quad's two bind poses to 2.
    EXPECT_EQ(separate.boneWeights()[6].boneIndex[1], 2);
    EXPECT_EQ(separate.bounds().max(), Vector3(6, 6, 5));

    Mesh merged;
    // Merging is the default; the index lists are joined in the order of the pieces.
    merged.CombineMeshes(pieces);
    ASSERT_EQ(merged.subMeshCount(), 1);
    EXPECT_EQ(merged.triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2, 4, 6, 5}));
}

TEST(MeshCombineTest, BadPiecesAndMalformedMeshesAreRefused) {
    const auto tri = Parse(R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})");
    Mesh target;
    // The mesh has a single submesh, so index 1 is just past the end.
    EXPECT_THROW(target.CombineMeshes(std::vector<CombineInstance>{{tri, 1}}), std::invalid_argument);
    EXPECT_THROW(target.CombineMeshes(std::vector<CombineInstance>{{nullptr, 0}}), std::invalid_argument);

    // In order: not an object, a vertex with two numbers, an index count not divisible by three,
    // an index past the only vertex, a short matrix, unequal bone and weight lists, fewer weights
    // than vertices, text for a list, and a bone without a bind pose.
    for (const char* json : {
             "[1, 2]",
             R"({"vertices": [[0,0]]})",
             R"({"vertices": [[0,0,0]], "triangles": [0, 0]})",
             R"({"vertices": [[0,0,0]], "subMeshes": [[0, 0, 1]]})",
             R"({"vertices": [[0,0,0]], "bindposes": [[1, 0]]})",
             R"({"vertices": [[0,0,0]], "boneWeights": [{"bones": [0], "weights": []}]})",
             R"({"vertices": [[0,0,0],[1,1,1]], "boneWeights": [{"bones": [0], "weights": [1]}]})",
             R"({"vertices": "x"})",
             R"({"vertices": [[0,0,0]], "boneWeights": [{"bones": [0], "weights": [1]}]})",
         }) {
        std::string error;
        EXPECT_FALSE(Mesh::FromJson(json, &error)) << json;
        EXPECT_TRUE(error.starts_with("Mesh: ")) << json;
    }
}

TEST(MeshCombineTest, StringHolderReadsItsContentList) {
    std::string error;
    const auto holder = StringHolder::FromJson(R"({"content": ["Bip001", "Bip001 Head"]})", &error);
    ASSERT_TRUE(holder) << error;
    EXPECT_EQ(holder->content(), (std::vector<std::string>{"Bip001", "Bip001 Head"}));
    // Refuses empty text, a string in place of the list, a number among the strings and a missing
    // key.
    for (const char* json : {"", R"({"content": "Bip001"})", R"({"content": ["a", 1]})", R"({"names": []})"})
        EXPECT_FALSE(StringHolder::FromJson(json, &error)) << json;
}

}  // namespace
