/*
 * Checks how the parts named in a key are joined into one skinned character, and how long the
 * result stays cached. Loading a key gives an operation with a cache entry, which holds the parts
 * found, an inactive template and the copies made from it. Instantiate either copies the template
 * or reskins a character whose skeleton matches. The tests follow bones, materials and vertex
 * numbers through the joining, then move the harness clock to see when an unused entry, its mesh
 * and its pack reference go. BoneTool, which does the bone matching, also has a test of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "resources/BoneTool.h"
#include "resources/CombineLoadCache.h"
#include "tests/resources/ModelCombineFixture.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;

namespace {

// A null bone becomes "<null>", so a failed comparison shows where it sits instead of crashing.
std::vector<std::string> Names(const BoneList& bones) {
    std::vector<std::string> out;
    for (const auto& bone : bones) out.push_back(bone ? bone->name() : "<null>");
    return out;
}

// Compares materials by shader, as each material in the pack has a different one.
std::vector<std::string> Shaders(const std::vector<Ref<Material>>& materials) {
    std::vector<std::string> out;
    for (const auto& material : materials) out.push_back(material ? material->shaderName() : "<null>");
    return out;
}

class ModelCombineTest : public KestroTest::ModelCombineFixture {};

TEST_F(ModelCombineTest, KeyPartsTakeTheirMaterialAfterTheFirstAtAndIgnoreTheRest) {
    KestroTest::LogRecorder log;
    const std::string key = "body@mat_red@mat_gold;hair@;ghost;hat@no_such_mat;boots";
    auto op = LoadDone(key);
    const auto cache = op->cache();
    ASSERT_TRUE(cache);
    // "ghost" is not in the pack and leaves no gap: hat moves up to index 2 and boots to 3. The
    // material lists run parallel to this one, so they must skip it too.
    EXPECT_EQ(cache->modelNames, (std::vector<std::string>{"body", "hair", "hat", "boots"}));
    ASSERT_EQ(cache->matNames.size(), 4u);
    EXPECT_EQ(cache->matNames[0], "mat_red");
    // An empty name after the "@" and a name the pack lacks both end as no material, which leaves
    // the part with its own.
    EXPECT_FALSE(cache->matNames[1]);
    EXPECT_FALSE(cache->matNames[2]);
    EXPECT_TRUE(cache->matRequests[0]);
    EXPECT_FALSE(cache->matRequests[1] || cache->matRequests[2] || cache->matRequests[3]);
    EXPECT_TRUE(log.Has(std::string("AssetBundle ") + kHero + " not contain model ghost", LogType::Warning));
    EXPECT_TRUE(
        log.Has(std::string("AssetBundle ") + kHero + " not contain mat no_such_mat", LogType::Warning));
    // The pack's half, the root's tenth, the four models' fifth and one material's share of a fifth.
    EXPECT_FLOAT_EQ(op->process(), 0.5f + 0.1f + 0.2f + 0.05f);
}

TEST_F(ModelCombineTest, PartsCombineIntoOneMeshWithAMaterialAndMatchedBonesPerPart) {
    auto op = LoadDone("body@mat_red;hair");
    const auto copy = op->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    const SkinnedMeshRenderer& renderer = RendererOf(*copy);
    const Ref<Mesh> mesh = renderer.sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name(), "dynamic_combine");
    // Body's two sub-meshes, then hair's; hair's vertices follow body's and its bone indices follow
    // body's two bind poses.
    ASSERT_EQ(mesh->subMeshCount(), 3);
    // Four vertices of body and three of hair. Hair's triangle 0, 1, 2 therefore becomes 4, 5, 6,
    // while body's indices stay as they were.
    EXPECT_EQ(mesh->vertexCount(), 7);
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(mesh->GetTriangles(2), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(mesh->bindposes().size(), 3u);
    ASSERT_EQ(mesh->boneWeights().size(), 7u);
    // Body's last vertex hangs on its bones 0 and 1, unchanged because body comes first. Hair's
    // first vertex is number 4, and its bone 0 is moved past body's two to become 2.
    EXPECT_EQ(mesh->boneWeights()[3].boneIndex[1], 1);
    EXPECT_EQ(mesh->boneWeights()[4].boneIndex[0], 2);
    // Materials go by part, not by sub-mesh: body has two sub-meshes but adds one material, so
    // three sub-meshes stand against two materials.
    EXPECT_EQ(Shaders(renderer.sharedMaterials()), (std::vector<std::string>{"Red", "Hair"}));
    EXPECT_EQ(Names(renderer.bones()), (std::vector<std::string>{"Bip001", "Bip001 Spine", "Bip001 Head"}));
    // The copy's bones are its own, not the template's.
    for (const auto& bone : renderer.bones()) EXPECT_TRUE(bone->IsChildOf(copy->transform()));
    ASSERT_TRUE(renderer.rootBone());
    EXPECT_EQ(renderer.rootBone()->parent(), &copy->transform());

    // The template is inactive, named after the key; a second copy shares its mesh.
    const auto cache = op->cache();
    EXPECT_FALSE(cache->prefab->activeSelf());
    EXPECT_EQ(cache->prefab->name(), "body@mat_red;hair");
    // The reference to this second copy is dropped at once, yet the copy lives on in the scene and
    // is counted below.
    EXPECT_EQ(RendererOf(*op->Instantiate()).sharedMesh(), mesh);
    EXPECT_EQ(cache->instances.size(), 2u);
}

TEST_F(ModelCombineTest, TheSameKeyGivesTheSameOperationWithOneReference) {
    auto first = AssetBundleManager::LoadCombineAsync(kHero, "hair");
    const size_t polled = AssetBundleManager::progressingOperationCount();
    // The key alone decides. Although another pack is named here, the first operation comes back,
    // that pack is never loaded, and the one reference is not taken twice.
    auto second = AssetBundleManager::LoadCombineAsync(kNoRoot, "hair");
    EXPECT_EQ(first, second);
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), polled);
    ASSERT_TRUE(WaitDone(first));
    EXPECT_EQ(LoadedCount(kHero), 1);
    EXPECT_EQ(LoadedCount(kNoRoot), -1);
    EXPECT_EQ(CombineLoadCache::count(), 1u);
}

TEST_F(ModelCombineTest, ASingleSubMeshPartKeepsItsOwnMeshAndMaterial) {
    auto op = LoadDone("hair@");
    const auto copy = op->Instantiate();
    ASSERT_TRUE(copy);
    // With one part of one sub-mesh there is nothing to join, so the renderer shows the pack's own
    // mesh rather than a combined one.
    const Ref<Mesh> mesh = RendererOf(*copy).sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_NE(mesh->name(), "dynamic_combine");
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(Shaders(RendererOf(*copy).sharedMaterials()), (std::vector<std::string>{"Hair"}));
    // Releasing leaves the part's own mesh alone.
    AssetBundleManager::ReleaseCombineCache(0);
    // A reference turns false once its object is destroyed, so this shows that the release
    // destroyed nothing that belongs to the pack.
    EXPECT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 3);
}

TEST_F(ModelCombineTest, ACharacterOfTheSameSkeletonIsReskinnedInPlace) {
    auto bodyOp = LoadDone("body;hair");
    auto hatOp = LoadDone("hat");
    const auto character = bodyOp->Instantiate();
    ASSERT_TRUE(character);
    // Taken before reskinning, to show that a reskinned character is not added to the copies of
    // the new combination.
    const size_t hatCopies = hatOp->cache()->instances.size();

    EXPECT_EQ(hatOp->Instantiate(character), character);
    const SkinnedMeshRenderer& renderer = RendererOf(*character);
    EXPECT_EQ(renderer.sharedMesh(), RendererOf(*hatOp->cache()->prefab).sharedMesh());
    EXPECT_EQ(Shaders(renderer.sharedMaterials()), (std::vector<std::string>{"Hair"}));
    // The bones are now the hat's, but found in the character's own hierarchy. Bones of the
    // template would leave the mesh following an object that never moves.
    ASSERT_EQ(Names(renderer.bones()), (std::vector<std::string>{"Bip001 Head"}));
    EXPECT_TRUE(renderer.bones()[0]->IsChildOf(character->transform()));
    EXPECT_EQ(hatOp->cache()->instances.size(), hatCopies);

    // Another skeleton gets a copy of its own.
    const auto stranger = Skeleton({"Bip001", "Bip001 Spine"});
    const auto copy = hatOp->Instantiate(stranger);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, stranger);
    EXPECT_EQ(hatOp->cache()->instances.size(), hatCopies + 1);
}

TEST_F(ModelCombineTest, IdleCombinationsGoOnlyWithoutLiveCopiesAfterTheIdleTime) {
    auto op = LoadDone("body;hair");
    auto copy = op->Instantiate();
    ASSERT_TRUE(copy);
    const Ref<Mesh> combined = RendererOf(*copy).sharedMesh();
    EXPECT_EQ(LoadedCount(kHero), 1);

    // Twice the idle limit has passed, so the live copy is all that keeps the entry.
    harness->clock().Advance(120.0);
    AssetBundleManager::ReleaseCombineCache(60);
    EXPECT_EQ(CombineLoadCache::count(), 1u) << "a live copy keeps it";

    Destroy(copy.get());
    // Destroy takes effect during a step; until then the copy would still count as alive.
    harness->Step();
    AssetBundleManager::LoadCombineAsync(kHero, "body;hair");  // a use
    // The load above restarted the idle time. It now stands at 30 of 60 seconds, and the further
    // 31 below bring it to 61, past the limit.
    harness->clock().Advance(30.0);
    AssetBundleManager::ReleaseCombineCache(60);
    EXPECT_EQ(CombineLoadCache::count(), 1u) << "used 30 seconds ago";

    harness->clock().Advance(31.0);
    // Taken before the release, so that the template's end can be watched after the entry is gone.
    const Ref<SceneObject> prefab = op->cache()->prefab;
    AssetBundleManager::ReleaseCombineCache(60);
    EXPECT_EQ(CombineLoadCache::count(), 0u);
    EXPECT_TRUE(op->isUnloaded());
    EXPECT_EQ(LoadedCount(kHero), 0);
    // The combined mesh is destroyed within the release itself, whereas the template object lives
    // until the next step.
    EXPECT_FALSE(combined);
    harness->Step();
    EXPECT_FALSE(prefab);

    // The key starts over with a new reference.
    auto again = LoadDone("body;hair");
    // The old operation is still held here, so the two can be compared safely: a new one cannot
    // sit at the same address.
    EXPECT_NE(again, op);
    EXPECT_EQ(LoadedCount(kHero), 1);
}

TEST_F(ModelCombineTest, ReleaseWithZeroTakesEvenCombinationsWithLiveCopies) {
    auto op = LoadDone("body");
    auto copy = op->Instantiate();
    LoadDone("hair");
    AssetBundleManager::ReleaseCombineCache(0);
    EXPECT_EQ(CombineLoadCache::count(), 0u);
    EXPECT_TRUE(copy) << "copies are not destroyed";
    EXPECT_EQ(LoadedCount(kHero), 0);
}

TEST_F(ModelCombineTest, AReskinnedCharacterKeepsAnIdleCombinationWhileItShowsTheMesh) {
    auto op = LoadDone("body;hair");
    auto character = op->Instantiate();
    auto other = LoadDone("hat")->Instantiate();
    ASSERT_TRUE(character && other);
    // With the combination's own copy gone, the character reskinned below is the last one to show
    // its mesh.
    Destroy(character.get());
    harness->Step();
    EXPECT_EQ(op->Instantiate(other), other);
    harness->clock().Advance(100.0);
    AssetBundleManager::ReleaseCombineCache(60);
    // The entry has been idle for 100 seconds and has no copy left, but destroying the mesh would
    // blank a character still on show.
    EXPECT_TRUE(CombineLoadCache::Find("body;hair"));
    Destroy(other.get());
    harness->Step();
    // The clock need not move again, as 100 seconds are already past the limit; only the user of
    // the mesh had to go.
    AssetBundleManager::ReleaseCombineCache(60);
    EXPECT_FALSE(CombineLoadCache::Find("body;hair"));
}

TEST_F(ModelCombineTest, PartsWithoutBoneNamesOrKnownBonesAreLeftOut) {
    KestroTest::LogRecorder log;
    // One reason for each part left out: cape has no bone-name list, boots names "Bip001 Tail"
    // next to a bone that exists, and plain has no skinned renderer. A single unknown bone drops
    // the whole part. Hair alone remains, hence three vertices.
    auto op = LoadDone("cape;boots;plain;hair");
    const auto copy = op->Instantiate();
    ASSERT_TRUE(copy);
    const SkinnedMeshRenderer& renderer = RendererOf(*copy);
    const std::string packName = op->assetBundle()->name();
    EXPECT_EQ(Names(renderer.bones()), (std::vector<std::string>{"Bip001 Head"}));
    EXPECT_EQ(Shaders(renderer.sharedMaterials()), (std::vector<std::string>{"Hair"}));
    EXPECT_EQ(renderer.sharedMesh()->vertexCount(), 3);
    for (const std::string& warning : {
             // These name the pack as loaded (its address), as the engine's pack object is named.
             "AssetBundle " + packName + " not contain bonenames cape_bonenames",
             std::string("Match bones by name failed: bone name = Bip001 Tail"),
             "AssetBundle " + packName + " not contain SkinnedMeshRenderer in model plain",
         })
        EXPECT_TRUE(log.Has(warning, LogType::Warning)) << warning;
}

TEST_F(ModelCombineTest, APackWithoutRootEndsWithItsErrorAndGivesNoCharacter) {
    KestroTest::LogRecorder log;
    auto op = AssetBundleManager::LoadCombineAsync(kNoRoot, "body");
    EXPECT_FALSE(op->Instantiate());
    EXPECT_TRUE(
        log.Has(std::string("AssetBundle ") + kNoRoot + " model body is not load done", LogType::Warning));
    ASSERT_TRUE(WaitDone(op));
    // The pack itself loaded; the missing skeleton is what ends the operation, and the message
    // names it without its "#".
    EXPECT_EQ(op->downloadingError(), "not contain model root");
    EXPECT_TRUE(log.Has(std::string("AssetBundle ") + kNoRoot + " not contain model root", LogType::Warning));
    EXPECT_FALSE(op->Instantiate());
}

TEST(BoneToolTest, AllBonesAreTheRootThenItsBipChildrenDepthFirst) {
    // This test has no fixture, so it brings up the engine itself before making objects.
    KestroTest::EngineHarness harness;
    auto character = SceneObject::Create("c");
    auto add = [](const std::string& name, Transform& parent) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&parent, false);
        return &o->transform();
    };
    // Without a "Bip001" child the answer is null, and the call for all bones takes null and gives
    // an empty list.
    EXPECT_EQ(BoneTool::GetRootBone(&character->transform()), nullptr);
    Transform* root = add("Bip001", character->transform());
    Transform* spine = add("Bip001 Spine", *root);
    add("Weapon", *spine);  // below a bone: taken
    add("Bip001 Head", *spine);
    add("Weapon", *root);  // directly under the root: not a bone
    add("Bip001 Tail", *root);
    ASSERT_EQ(BoneTool::GetRootBone(&character->transform()), root);
    const BoneList all = BoneTool::GetAllBones(root);
    EXPECT_EQ(Names(all),
              (std::vector<std::string>{"Bip001", "Bip001 Spine", "Weapon", "Bip001 Head", "Bip001 Tail"}));
    EXPECT_TRUE(BoneTool::GetAllBones(nullptr).empty());
    // The shorter list matches as far as it goes, but a different length already makes another
    // structure.
    EXPECT_FALSE(BoneTool::IsSameBoneStruct(all, BoneList(all.begin(), all.end() - 1)));
    // The result follows the order of the names asked for, not that of the skeleton, because a
    // mesh's bone indices point into it.
    const auto byName = BoneTool::MatchBonesByName(all, {"Bip001 Tail", "Bip001"});
    ASSERT_TRUE(byName);
    EXPECT_EQ(Names(*byName), (std::vector<std::string>{"Bip001 Tail", "Bip001"}));
    KestroTest::LogRecorder log;
    // One name that is not found makes the whole match fail; a shortened list would shift the
    // bones after it.
    EXPECT_FALSE(BoneTool::MatchBonesByName(all, {"Bip001", "Nope"}));
    // Stray is a real transform but hangs beside the root bone, so it is not among the character's
    // bones.
    BoneList refs{all[1], Ref<Transform>(add("Stray", character->transform()))};
    EXPECT_FALSE(BoneTool::MatchBones(all, refs));
    EXPECT_TRUE(log.Has("Match bones failed: ref bone = Stray (Transform)", LogType::Warning));
}

TEST_F(ModelCombineTest, AFailedPackEndsTheCombinationWithItsError) {
    KestroTest::LogRecorder log;
    auto op = AssetBundleManager::LoadCombineAsync("assets/models/nobody.kestro3d", "body");
    ASSERT_TRUE(WaitDone(op));
    // The pack's own error stays in place, although the missing root is logged as well.
    EXPECT_EQ(op->downloadingError(), "Invalid asset bundle name");
    EXPECT_FALSE(op->Instantiate());
    EXPECT_TRUE(
        log.Has("AssetBundle assets/models/nobody.kestro3d not contain model root", LogType::Warning));
    // Progress stays at zero in an operation that is done, so waiting must go by isDone and not by
    // progress.
    EXPECT_FLOAT_EQ(op->process(), 0.0f);
}

}  // namespace
