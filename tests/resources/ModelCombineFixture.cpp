/*
 * Builds the character packs for the model-combining tests from JSON held in the code, and gives
 * those tests helpers to load a combination, reach a renderer and make a bare skeleton. SetUp
 * prepares the packs after the base fixture is ready; TearDown empties the combination cache
 * before the base fixture goes. The parts differ on purpose in meshes, bone names and materials,
 * so the tests can tell from a combined renderer which part each piece came from.
 */
#include "tests/resources/ModelCombineFixture.h"

#include "engine/core/Log.h"
#include "resources/CombineLoadCache.h"

using namespace KestroEngine;

namespace KestroTest {

namespace {

// The mesh is looked up under the part's own name, so Part("body", "mat_skin") needs a "body" mesh
// in the same pack. Both names are pasted into the JSON as they are and must not need escaping.
std::string Part(const std::string& name, const std::string& material) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "SkinnedMeshRenderer", "fields": {
        "sharedMesh": {"asset": ")" +
           name + R"(", "type": "Mesh"},
        "sharedMaterials": [{"asset": ")" +
           material + R"(", "type": "Material"}]}}]})";
}

// Takes the inside of a JSON array, with the quotes already around each name; an empty string
// gives an empty list.
std::string Bones(const std::string& names) {
    return R"({"content": [)" + names + "]}";
}

// The root's renderer starts without a mesh, materials or bones.
const char* kRoot = R"({"name": "root", "active": true,
    "components": [{"type": "SkinnedMeshRenderer"}],
    "children": [{"name": "Bip001", "children": [
        {"name": "Bip001 Spine", "children": [{"name": "Bip001 Head"}]},
        {"name": "Bip001 L Hand"},
        {"name": "Weapon"}]}]})";

// Four vertices, two sub-meshes, two bones.
const char* kBodyMesh = R"({"vertices": [[0,0,0],[1,0,0],[0,1,0],[1,1,0]],
    "subMeshes": [[0,1,2], [1,3,2]],
    "bindposes": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1], [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-1,0,1]],
    "boneWeights": [{"bones": [0], "weights": [1]}, {"bones": [0], "weights": [1]},
                    {"bones": [1], "weights": [1]}, {"bones": [0, 1], "weights": [0.5, 0.5]}]})";
// Three vertices, one sub-mesh, one bone.
const char* kHairMesh = R"({"vertices": [[0,2,0],[1,2,0],[0,3,0]], "triangles": [0,1,2],
    "bindposes": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-2,0,1]],
    "boneWeights": [{"bones": [0], "weights": [1]}, {"bones": [0], "weights": [1]},
                    {"bones": [0], "weights": [1]}]})";
// Has one bind pose but no bone weights. Hat, cape and boots share its content, each under its own
// mesh name.
const char* kSmallMesh = R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2],
    "bindposes": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]]})";

}  // namespace

void ModelCombineFixture::SetUp() {
    PackFixture::SetUp();
    Log::SetEcho(false);
    // A part's bone names go in "<part>_bonenames", in the order of its mesh's bind poses: body
    // has two of each, hair one. No part uses mat_red or mat_gold by itself, so a "Red" shader on
    // a renderer proves that the key's material was applied.
    ASSERT_TRUE(Prepare({
        {kHero,
         {},
         {
             {"#root.prefab.json", kRoot},
             {"body.prefab.json", Part("body", "mat_skin")},
             {"body.mesh.json", kBodyMesh},
             {"body_bonenames.strings.json", Bones(R"("Bip001", "Bip001 Spine")")},
             {"hair.prefab.json", Part("hair", "mat_hair")},
             {"hair.mesh.json", kHairMesh},
             {"hair_bonenames.strings.json", Bones(R"("Bip001 Head")")},
             {"hat.prefab.json", Part("hat", "mat_hair")},
             {"hat.mesh.json", kSmallMesh},
             {"hat_bonenames.strings.json", Bones(R"("Bip001 Head")")},
             {"cape.prefab.json", Part("cape", "mat_skin")},
             {"cape.mesh.json", kSmallMesh},
             {"boots.prefab.json", Part("boots", "mat_skin")},
             {"boots.mesh.json", kSmallMesh},
             {"boots_bonenames.strings.json", Bones(R"("Bip001", "Bip001 Tail")")},
             {"plain.prefab.json", R"({"name": "plain", "components": [{"type": "MeshRenderer"}]})"},
             {"plain_bonenames.strings.json", Bones("")},
             {"mat_skin.mat.json", R"({"shader": "Skin"})"},
             {"mat_hair.mat.json", R"({"shader": "Hair"})"},
             {"mat_red.mat.json", R"({"shader": "Red"})"},
             {"mat_gold.mat.json", R"({"shader": "Gold"})"},
         },
         PackSource::Server},
        {kNoRoot, {}, {{"body.prefab.json", Part("body", "mat_skin")}}, PackSource::Server},
    }));
}

void ModelCombineFixture::TearDown() {
    // Zero drops combinations even if copies are alive. The cache is shared by all tests in the
    // process and finds entries by key, so a leftover "hair" would be handed to the next test with
    // its pack gone. It goes first, while the packs it holds still exist.
    AssetBundleManager::ReleaseCombineCache(0);
    PackFixture::TearDown();
    Log::SetEcho(true);
}

Ref<AssetBundleLoadCombineOperation> ModelCombineFixture::LoadDone(const std::string& key,
                                                                   const std::string& pack) {
    auto op = AssetBundleManager::LoadCombineAsync(pack, key);
    // A fatal assertion cannot be used in a function that returns a value, so a timeout is
    // recorded and the operation is returned regardless. Done does not mean successful either;
    // callers check the error or the copy.
    EXPECT_TRUE(WaitDone(op)) << key;
    return op;
}

SkinnedMeshRenderer& ModelCombineFixture::RendererOf(const SceneObject& object) {
    auto* renderer = object.GetComponent<SkinnedMeshRenderer>();
    // Looks on the object itself, not its children. Throwing fails the test with a clear message
    // where a null reference would crash it.
    if (!renderer) throw std::runtime_error(object.name() + " has no skinned renderer");
    return *renderer;
}

Ref<SceneObject> ModelCombineFixture::Skeleton(const std::vector<std::string>& chain) {
    auto object = SceneObject::Create("character");
    object->AddComponent<SkinnedMeshRenderer>();
    Transform* parent = &object->transform();
    for (const auto& name : chain) {
        auto bone = SceneObject::Create(name);
        bone->transform().SetParent(parent, false);
        // Moving the parent down makes a chain, not siblings: {"Bip001", "Bip001 Spine"} gives
        // character > Bip001 > Bip001 Spine. An empty list leaves the object with its renderer
        // alone.
        parent = &bone->transform();
    }
    return object;
}

}  // namespace KestroTest
