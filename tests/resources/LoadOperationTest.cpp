/*
 * Runs the load operations of AssetBundleManager against packs built fresh for each test: a text
 * pack, a model pack that depends on it, and a scene pack on the test server. A test starts an
 * operation, steps it with WaitDone, then reads its result, its error and the warnings it logged.
 * Alongside the results it checks two pieces of shared state, the reference count of a loaded pack
 * and the number of operations still polled. These show that an operation holds its pack until it
 * is unloaded, and that a successful one leaves polling while a failed one stays. The last test
 * covers the choice of pack variants, which needs no loading.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "resources/AssetBundleLoadAssetOperation.h"
#include "resources/AssetBundleLoadLevelOperation.h"
#include "resources/AssetBundleLoadManifestOperation.h"
#include "resources/AssetBundleLoadModelOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/RendererMaterial.h"
#include "tests/resources/PackFixture.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
using KestroTest::PackSource;
using KestroTest::TestPack;

namespace {

// Stands in for the scene layer's renderer when that is not registered in this build.
class StandInRenderer : public Component {
public:
    // The function-local static makes DefineType run once, on the first call, however often the
    // type is asked for. The type takes the name the renderer lookup uses, so SetUp calls this
    // only when that name has no type yet.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = DefineType<StandInRenderer>(
            RendererMaterial::kRendererType, &Component::StaticType(),
            [](auto& type) { type.Field("sharedMaterial", &StandInRenderer::sharedMaterial); });
        return info;
    }
    const TypeInfo* typeInfo() const noexcept override { return &StaticType(); }
    // Registered under the field name that MaterialOf looks for first.
    Ref<Material> sharedMaterial;
};

// The renderer's material as its serialized field gives it, whichever renderer class this is.
Ref<Object> MaterialOf(Component& renderer) {
    const FieldInfo* field = renderer.typeInfo()->FindField("sharedMaterial");
    if (!field) field = renderer.typeInfo()->FindField("material");
    if (!field) return nullptr;
    SaveContext context(*renderer.sceneObject());
    const auto saved = field->save(renderer, context);
    if (!saved.is_object() || !saved.contains("ext")) return nullptr;
    // The externals are filled by the save above, so they can be read only after it.
    return context.externals().at(saved["ext"].get<size_t>());
}

const std::string kModels = "assets/models/hero.kestro3d";
const std::string kScenes = "assets/scenes/town.kestro3d";
const std::string kText = "assets/text.kestro3d";

class LoadOperationTest : public KestroTest::PackFixture {
protected:
    // The renderer type is registered before the packs are prepared, because hero's "Body" child
    // carries a renderer component that must resolve when the prefab is loaded. If the packs
    // cannot be prepared, the fatal assertion keeps the test body from running.
    void SetUp() override {
        PackFixture::SetUp();
        if (!TypeRegistry::Find(RendererMaterial::kRendererType)) StandInRenderer::StaticType();
        // The model pack names the text pack as its dependency, so loading a model also takes a
        // reference on the text pack. The scene pack comes from the server, which gives a fault on
        // its download something to act on.
        ASSERT_TRUE(Prepare({
            {kText, {}, {{"hello.txt", "hello"}}, PackSource::Persistent},
            {kModels,
             {kText},
             {{"hero.prefab.json",
               R"({"name": "Hero", "active": true, "children": [
                     {"name": "Body", "active": true, "components": [{"type": "Renderer"}]}]})"},
              {"plain.prefab.json", R"({"name": "Plain", "active": true})"},
              {"hero_skin.mat", R"({"shader": "Standard"})"},
              {"note.txt", "not a model"}},
             PackSource::Persistent},
            {kScenes,
             {},
             {{"town.scene.json", R"({"name": "Town", "objects": [{"name": "Well", "active": true}]})"}},
             PackSource::Server},
        }));
    }
};

TEST_F(LoadOperationTest, UnloadOnceMakesTheOperationDoneAtOnce) {
    // The delay keeps the download under way, so that the operation can be seen unfinished before
    // it is unloaded.
    server->AddFault({KestroDevtools::ServerFault::Kind::Delay, "*town*", 200});
    auto op = AssetBundleManager::LoadBundleAsync(kScenes);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(op->MoveNext());
    // The first Unload gives the reference back and ends the operation although its download has
    // not finished. The second returns false and must not lower the count again.
    EXPECT_TRUE(op->Unload());
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->MoveNext());
    EXPECT_FALSE(op->Unload());
    EXPECT_EQ(op->Current(), nullptr);
    // The download entry outlives the operation that asked for it. It is still found here, with
    // nobody holding it.
    EXPECT_EQ(AssetBundleManager::FindDownloadingInfo(kScenes)->referencedCount, 0);
}

TEST_F(LoadOperationTest, AssetOperationsDeliverTheAssetOrNothing) {
    auto op = AssetBundleManager::LoadAssetAsync(kModels, "note", "TextAsset");
    // An asset the pack lacks is no failure of the load: the operation finishes without an error
    // and delivers null.
    auto missing = AssetBundleManager::LoadAssetAsync(kModels, "nothing", "");
    // Asking before the operation is done gives null rather than waiting.
    EXPECT_EQ(op->GetAsset(), nullptr);
    ASSERT_TRUE(WaitDone(op) && WaitDone(missing));
    EXPECT_FALSE(op->MoveNext());
    EXPECT_FALSE(op->downloadingError());
    auto text = RefCast<TextAsset>(op->GetAsset());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "not a model");
    EXPECT_FLOAT_EQ(op->process(), 1.0f);
    EXPECT_FALSE(missing->downloadingError());
    EXPECT_EQ(missing->GetAsset(), nullptr);
    // Both operations have finished without an error, so neither is polled any more.
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 0u);
    // Two operations hold one reference each, which makes 2, and the dependency is counted along
    // with the pack, so the text pack stands at 2 as well.
    EXPECT_EQ(LoadedCount(kModels), 2);
    EXPECT_EQ(LoadedCount(kText), 2);

    // An operation made by scripts is neither polled nor holding anything.
    auto made = AssetBundleLoadAssetOperation::New(kModels, "note", "TextAsset");
    EXPECT_EQ(made->assetBundleName(), kModels);
    EXPECT_EQ(made->assetName(), "note");
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 0u);
    EXPECT_FALSE(made->isDone());
    // Unload still returns true on an operation that took no reference, and the count below stays
    // at 2. Lowering it here would take away a reference that belongs to another operation.
    EXPECT_TRUE(made->Unload());
    EXPECT_EQ(LoadedCount(kModels), 2);
}

TEST_F(LoadOperationTest, ModelOperationsDressTheFirstRenderer) {
    KestroTest::LogRecorder log;
    // The third argument names the material; an empty one asks for the model as it is, without a
    // warning about a material.
    auto plainModel = AssetBundleManager::LoadModelAsync(kModels, "hero", "");
    // A model asked for too early gives null and a warning, not an error, and the operation can
    // still be used once it is done.
    EXPECT_EQ(plainModel->Instantiate(), nullptr);
    EXPECT_TRUE(log.Has("AssetBundle " + kModels + " model hero is not load done", LogType::Warning));
    EXPECT_FLOAT_EQ(plainModel->process(), 0.0f);
    auto dressed = AssetBundleManager::LoadModelAsync(kModels, "hero", "hero_skin");
    auto noSkin = AssetBundleManager::LoadModelAsync(kModels, "hero", "missing");
    // Here the material exists but the model has no renderer to put it on.
    auto noRenderer = AssetBundleManager::LoadModelAsync(kModels, "plain", "hero_skin");
    for (const auto& op : {plainModel, dressed, noSkin, noRenderer}) ASSERT_TRUE(WaitDone(op));
    EXPECT_FLOAT_EQ(plainModel->process(), 1.0f);
    EXPECT_FLOAT_EQ(dressed->process(), 1.0f);

    auto hero = plainModel->Instantiate();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name(), "Hero(Clone)");
    EXPECT_TRUE(hero->activeInHierarchy());

    auto copy = dressed->Instantiate();
    ASSERT_TRUE(copy);
    // The renderer sits on the child "Body", not on the root, so the search has to go down the
    // hierarchy.
    Component* renderer = RendererMaterial::FindFirstRenderer(*copy);
    ASSERT_TRUE(renderer);
    auto material = MaterialOf(*renderer);
    ASSERT_TRUE(material);
    // The asset's name is its file name without the extension: "hero_skin.mat" gives "hero_skin".
    EXPECT_EQ(material->name(), "hero_skin");

    EXPECT_TRUE(log.Has("AssetBundle " + kModels + " not contain mat missing", LogType::Warning));
    // A missing material costs just the dressing. The model is still copied, its renderer keeps no
    // material, and the operation reports no error.
    auto undressed = noSkin->Instantiate();
    ASSERT_TRUE(undressed);
    EXPECT_FALSE(MaterialOf(*RendererMaterial::FindFirstRenderer(*undressed)));
    EXPECT_FALSE(noSkin->downloadingError());

    // Without a renderer the copy is still delivered, and the unused material shows up as a
    // warning.
    auto plain = noRenderer->Instantiate();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name(), "Plain(Clone)");
    EXPECT_TRUE(
        log.Has("AssetBundle " + kModels + " model plain not has render component", LogType::Warning));
}

// Tells two cases apart: a name the pack does not hold, which sets the operation's error, and a
// name it holds as another type, which comes to light when a copy is asked for.
TEST_F(LoadOperationTest, AModelThePackLacksEndsWithAnError) {
    KestroTest::LogRecorder log;
    auto nobody = AssetBundleManager::LoadModelAsync(kModels, "nobody", "");
    auto notAModel = AssetBundleManager::LoadModelAsync(kModels, "note", "");
    ASSERT_TRUE(WaitDone(nobody) && WaitDone(notAModel));
    EXPECT_EQ(nobody->downloadingError(), "not contain model nobody");
    // The same failure is logged twice, as a warning that starts with the pack and as an error
    // that ends with it, so the two texts must be matched separately.
    EXPECT_TRUE(log.Has("AssetBundle " + kModels + " not contain model nobody", LogType::Warning));
    EXPECT_TRUE(log.Has("not contain model nobody: " + kModels, LogType::Error));
    // A later refresh does not clear the operation's own error.
    EXPECT_TRUE(nobody->assetBundle());
    EXPECT_EQ(nobody->downloadingError(), "not contain model nobody");
    EXPECT_TRUE(nobody->isDone());
    EXPECT_EQ(nobody->Instantiate(), nullptr);
    // A text asked for as a model gives no model to copy.
    EXPECT_FALSE(notAModel->downloadingError());
    // "note" was found, so the load itself succeeded. Only the copy fails, with the same wording
    // as for a model that is missing.
    EXPECT_EQ(notAModel->Instantiate(), nullptr);
    EXPECT_TRUE(log.Has("AssetBundle " + kModels + " not contain model note", LogType::Warning));
}

TEST_F(LoadOperationTest, LevelOperationsOpenTheScene) {
    auto op = AssetBundleManager::LoadLevelAsync(kScenes, "Town", false);
    ASSERT_TRUE(WaitDone(op));
    ASSERT_FALSE(op->downloadingError());
    EXPECT_FLOAT_EQ(op->process(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
    // A scene the pack lacks must still let the operation finish, or whoever waits for it would
    // wait forever. The scene opened before stays active.
    auto missing = AssetBundleManager::LoadLevelAsync(kScenes, "Nowhere", true);
    ASSERT_TRUE(WaitDone(missing));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
}

TEST_F(LoadOperationTest, TheManifestComesFromTheServerCheckedAgainstItsHash) {
    // Kept for comparison, because the next line clears the manifest. With none set, the manifest
    // found after the load can only have come from the operation.
    const auto previous = AssetBundleManager::curAssetBundleManifest();
    AssetBundleManager::SetManifest(nullptr);
    auto op = AssetBundleManager::LoadManifestAsync(built.manifest.hash, built.manifest.crc);
    EXPECT_EQ(op->assetBundleName(), "Android");
    ASSERT_TRUE(WaitDone(op));
    ASSERT_FALSE(op->downloadingError()) << *op->downloadingError();
    const auto manifest = AssetBundleManager::curAssetBundleManifest();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllPackNames(), previous->GetAllPackNames());
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 0u);
    // The operation itself holds this one reference on the manifest's pack.
    EXPECT_EQ(LoadedCount("Android"), 1);
    // Giving the operation back lets its pack go; the manifest itself stays usable.
    EXPECT_TRUE(op->Unload());
    // Unload lowers the count, and this call then drops packs that nobody holds. A count of -1
    // means the pack is not loaded at all, as opposed to 0, loaded without a holder.
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_EQ(LoadedCount("Android"), -1);
    EXPECT_EQ(AssetBundleManager::curAssetBundleManifest()->GetAllPackNames(), previous->GetAllPackNames());
}

TEST_F(LoadOperationTest, AManifestThatFailsIsAnErrorAndNeverANullManifest) {
    const auto previous = AssetBundleManager::curAssetBundleManifest();
    // The size pack served as the manifest: a pack, but none with a manifest in it.
    KestroTest::WriteFile(ServerFile("Android"), KestroTest::ReadFile(built.sizeFile.path));
    // The hash and checksum are those of the size pack now being served, so its bytes pass the
    // check and the load gets as far as looking for a manifest inside.
    auto op = AssetBundleManager::LoadManifestAsync(built.sizeFile.hash, built.sizeFile.crc);
    ASSERT_TRUE(WaitDone(op));
    ASSERT_TRUE(op->downloadingError());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(op->downloadingError()->rfind("Invalid asset bundle manifest in Android", 0), 0u)
        << *op->downloadingError();
    // A failed load leaves the manifest in use untouched, so packs can still be looked up with it.
    EXPECT_EQ(AssetBundleManager::curAssetBundleManifest(), previous);
}

TEST_F(LoadOperationTest, AManifestWhoseBytesMissTheVersionHashIsRefused) {
    const auto previous = AssetBundleManager::curAssetBundleManifest();
    // The server still holds the real manifest and the checksum is the right one, so the hash
    // alone is wrong. That pins the refusal to the hash check.
    auto op = AssetBundleManager::LoadManifestAsync(built.sizeFile.hash, built.manifest.crc);
    ASSERT_TRUE(WaitDone(op));
    ASSERT_TRUE(op->downloadingError());
    EXPECT_EQ(
        op->downloadingError()->rfind("Invalid bundle file, hash mismatch: " + RemoteUrl() + "Android", 0),
        0u)
        << *op->downloadingError();
    EXPECT_EQ(AssetBundleManager::curAssetBundleManifest(), previous);
    // Still polled, as every failed operation is.
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 1u);
}

TEST_F(LoadOperationTest, VariantsPickTheBestPackOfTheSameBase) {
    std::string error;
    // Two packs share the base "ui/login" and differ in variant; "ui/other" has none. The hashes
    // are filler, 32 equal digits each, as nothing is downloaded here.
    auto manifest = PackManifest::Create({{"ui/login.hd", PackHash::Parse(std::string(32, '1')), 1, {}, "hd"},
                                          {"ui/login.sd", PackHash::Parse(std::string(32, '2')), 1, {}, "sd"},
                                          {"ui/other", PackHash::Parse(std::string(32, '3')), 1, {}, ""}},
                                         &error);
    ASSERT_TRUE(manifest) << error;
    AssetBundleManager::SetManifest(manifest);
    // Before any variant is chosen a name passes through unchanged.
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui/login.hd"), "ui/login.hd");
    AssetBundleManager::SetVariants(std::vector<std::string>{"sd", "hd"});
    // The order of the list is the order of preference: "sd" stands before "hd", so even a request
    // for the hd pack is turned to the sd one.
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui/login.hd"), "ui/login.sd");
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui/other"), "ui/other");
    AssetBundleManager::SetVariants(std::vector<std::string>{"hd"});
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui/login.sd"), "ui/login.hd");
    AssetBundleManager::SetVariants(std::vector<std::string>{"xx"});
    // No pack of this base has the variant "xx", so the name asked for is kept instead of giving
    // nothing.
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui/login.sd"), "ui/login.sd");
}

}  // namespace
