/*
 * Drives the two asynchronous asset calls of UIManager, sprites from an atlas pack and widgets
 * from a prefab pack, against small packs written by the fixture. A request starts a load, the
 * test steps the scene until the returned signal is done, and the result is read from the image or
 * the parent transform. A loaded pack is bound in a reference record together with the objects
 * that use it, and UnloadUnusedAssets lets it go once those owners are destroyed. Calls that have
 * nothing to wait for return the shared WaitForSignal::done() instead of a signal of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "resources/AssetBundleLoadOperation.h"
#include "tests/support/WindowTestScene.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
using KestroTest::LogRecorder;
using KestroTest::WindowTestScene;

namespace {

const std::string kAtlasPack = "assets/ui/atlas/common.kestro3d";
const std::string kWidgetPack = "assets/ui/prefabs/itemcell.kestro3d";

struct WindowAssetsTest : ::testing::Test {
    // Both packs are written before a test asks for them. The sprite covers 16 by 8 of a 32 by 32
    // texture, so a size taken from the sprite can be told from one taken from the whole texture.
    WindowAssetsTest() {
        const std::vector<uint8_t> png = Texture2D::Create(32, 32)->EncodeToPNG();
        scene.WritePack(kAtlasPack,
                        {{"atlas_tex", "Texture2D", std::string(png.begin(), png.end())},
                         {"btn_ok", "Sprite", R"({"texture": "atlas_tex", "rect": [0, 0, 16, 8]})"}});
        const nlohmann::json cell = {
            {"name", "ItemCell"},
            {"active", true},
            {"components",
             nlohmann::json::array({{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {80, 80}}}}}})}};
        scene.WritePack(kWidgetPack, {{"itemcell.prefab", "Template", cell.dump()}});
    }

    // An image under its own canvas.
    Image* MakeImage(const std::string& canvasName) {
        // The canvas is the root object, and it is the canvas, not the icon, that the tests expect
        // to find as the owner in the reference record.
        Ref<SceneObject> canvas = CreateUiObject(canvasName);
        canvas->AddComponent<Canvas>();
        Ref<SceneObject> child = CreateUiObject("Icon", &canvas->transform());
        // Keeps the canvas referenced after the helper returns. Canvases are stored in call order,
        // so owners[0] belongs to the first image a test makes and owners[1] to the second.
        owners.push_back(canvas);
        return child->AddComponent<Image>();
    }
    static const AssetBundleReferenceBind::ReferenceBind* Record(const std::string& pack) {
        return AssetBundleReferenceBind::Find(pack);
    }
    // Compares by object identity. A pack without a record counts as not owned, so the helper can
    // be called before anything was loaded.
    static bool Owns(const std::string& pack, const SceneObject* owner) {
        const auto* record = Record(pack);
        return record && std::any_of(record->referenceGos.begin(), record->referenceGos.end(),
                                     [owner](const Ref<SceneObject>& go) { return go.get() == owner; });
    }

    WindowTestScene scene;
    LogRecorder log;
    std::vector<Ref<SceneObject>> owners;
};

TEST_F(WindowAssetsTest, EmptySpriteNameLeavesTheImageAlone) {
    Image* image = MakeImage("Canvas");
    // With no sprite to fetch the call ends at once: it hands back the shared done signal, and the
    // operation count of zero shows that no pack load was started.
    EXPECT_EQ(UIManager::SetSpriteAsync(image, "common", ""), WaitForSignal::done());
    EXPECT_FALSE(image->sprite());
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 0u);
}

TEST_F(WindowAssetsTest, AtlasLoadsOnceAndLaterImagesShareItsBinding) {
    Image* first = MakeImage("CanvasA");
    // The capital letter is deliberate: \"Common\" here and \"common\" below must lead to the same
    // lower-case pack path, or the second image would start a load of its own.
    Ref<WaitForSignal> signal = UIManager::SetSpriteAsync(first, "Common", "btn_ok");
    EXPECT_FALSE(signal->isDone());
    ASSERT_TRUE(scene.Await(signal));
    ASSERT_TRUE(first->sprite());
    EXPECT_EQ(first->sprite()->rect().width, 16.0f);
    EXPECT_TRUE(Owns(kAtlasPack, owners[0].get()));

    Image* second = MakeImage("CanvasB");
    // The pack is already bound, so the sprite is set within the call and no new signal is made.
    // The native variant also resizes the image to the sprite's rect, 16 by 8.
    EXPECT_EQ(UIManager::SetNativeSpriteAsync(second, "common", "btn_ok"), WaitForSignal::done());
    EXPECT_EQ(second->sprite(), first->sprite());
    EXPECT_EQ(second->rectTransform()->sizeDelta(), Vector2(16.0f, 8.0f));
    EXPECT_TRUE(Owns(kAtlasPack, owners[1].get()));

    // The pack goes once both owners are gone.
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_TRUE(WindowTestScene::PackLoaded(kAtlasPack));
    // Destroys the objects themselves; the references left in the vector do not keep the pack
    // loaded.
    for (auto& owner : owners) DestroyImmediate(owner.get());
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_FALSE(WindowTestScene::PackLoaded(kAtlasPack));
}

TEST_F(WindowAssetsTest, AnAtlasAlreadyLoadedIsUsedWithinTheCall) {
    // Loads the pack outside UIManager, so it is in memory while no image is bound to it yet.
    Ref<AssetBundleLoadOperation> elsewhere = AssetBundleManager::LoadBundleAsync(kAtlasPack);
    ASSERT_TRUE(scene.StepUntil([&] { return elsewhere->isDone(); }));
    Image* image = MakeImage("Canvas");
    Ref<WaitForSignal> signal = UIManager::SetSpriteAsync(image, "common", "btn_ok");
    // Unlike the case of a pack that UIManager has bound before, a signal is made for this
    // request, but it is already finished on return.
    EXPECT_NE(signal, WaitForSignal::done());
    EXPECT_TRUE(signal->isDone());
    EXPECT_TRUE(image->sprite());
    // Gives back the reference this test took itself; the binding made for the image is a separate
    // one.
    elsewhere->Unload();
}

TEST_F(WindowAssetsTest, AMissingSpriteIsLoggedAndKeepsTheBindingThatWorks) {
    Image* good = MakeImage("CanvasA");
    ASSERT_TRUE(scene.Await(UIManager::SetSpriteAsync(good, "common", "btn_ok")));
    // Holds its own reference to the operation, so the identity check below and isUnloaded stay
    // valid whatever happens to the record.
    const Ref<AssetBundleLoadOperation> bound = Record(kAtlasPack)->op;

    Image* bad = MakeImage("CanvasB");
    Ref<WaitForSignal> signal = UIManager::SetSpriteAsync(bad, "common", "no_such_sprite");
    // The signal finishes for a missing sprite too. A failure is told by the empty sprite and the
    // log, not by the signal.
    ASSERT_TRUE(scene.Await(signal));
    EXPECT_FALSE(bad->sprite());
    EXPECT_TRUE(log.Has(
        "UIManager.SetSpriteAsync load asset bundle sprite failed: " + kAtlasPack + " sprite: no_such_sprite",
        LogType::Error));
    // The failed load gave its reference back and never took the place of the working one.
    EXPECT_EQ(Record(kAtlasPack)->op, bound);
    EXPECT_FALSE(bound->isUnloaded());
    DestroyImmediate(owners[0].get());
    DestroyImmediate(owners[1].get());
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_FALSE(WindowTestScene::PackLoaded(kAtlasPack));
    // The record itself outlives the unload and is still found; just its operation is cleared.
    EXPECT_FALSE(Record(kAtlasPack)->op);
}

TEST_F(WindowAssetsTest, AFailedFirstLoadLeavesNoOperationBound) {
    Image* image = MakeImage("Canvas");
    ASSERT_TRUE(scene.Await(UIManager::SetSpriteAsync(image, "common", "no_such_sprite")));
    const auto* record = Record(kAtlasPack);
    // Two outcomes are accepted, no record at all or a record without an operation. What matters
    // is that a later request does not take the failed load for a working binding.
    EXPECT_TRUE(!record || !record->op);
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_FALSE(WindowTestScene::PackLoaded(kAtlasPack));
}

TEST_F(WindowAssetsTest, AnImageDestroyedDuringTheLoadGetsNothingAndNothingIsLogged) {
    Image* image = MakeImage("Canvas");
    Ref<WaitForSignal> signal = UIManager::SetSpriteAsync(image, "common", "btn_ok");
    // Destroys the canvas, and the image with it, while the load is still running. The image
    // pointer dangles from here on and must not be used.
    DestroyImmediate(owners[0].get());
    // The signal must still finish although its target is gone, or a script waiting on it would
    // hang.
    ASSERT_TRUE(scene.Await(signal));
    EXPECT_FALSE(log.Contains("UIManager.SetSpriteAsync"));
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_FALSE(WindowTestScene::PackLoaded(kAtlasPack));
}

// Three ways to fail: a well-formed name with no pack behind it goes through a load and is logged
// with that load's error, while a name that climbs out of the folder and a null image are turned
// away within the call.
TEST_F(WindowAssetsTest, AtlasPackErrorsAndUnsafeNamesFinishTheSignal) {
    Image* image = MakeImage("Canvas");
    ASSERT_TRUE(scene.Await(UIManager::SetSpriteAsync(image, "missing", "x")));
    EXPECT_TRUE(log.Contains(
        "UIManager.SetSpriteAsync load asset bundle failed: assets/ui/atlas/missing.kestro3d error: "));
    EXPECT_EQ(UIManager::SetSpriteAsync(image, "../up", "x"), WaitForSignal::done());
    EXPECT_TRUE(log.Contains("UIManager.SetSpriteAsync invalid atlas name: ../up"));
    EXPECT_EQ(UIManager::SetSpriteAsync(nullptr, "common", "btn_ok"), WaitForSignal::done());
}

// Follows the order of children through two loads. After the first the list is [cell, Existing];
// the second puts its clone in front, giving [new, cell, Existing].
TEST_F(WindowAssetsTest, WidgetsAreClonedInactiveAsTheFirstChild) {
    Ref<SceneObject> parent = CreateUiObject("List");
    CreateUiObject("Existing", &parent->transform());
    Ref<WaitForSignal> first = UIManager::LoadWidgetAsync(&parent->transform(), "ItemCell");
    // Always at least one step, also for a pack that would be there at once.
    EXPECT_FALSE(first->isDone());
    ASSERT_TRUE(scene.Await(first));
    ASSERT_EQ(parent->transform().childCount(), 2);
    Transform* cell = parent->transform().GetChild(0);
    EXPECT_EQ(cell->sceneObject()->name(), "ItemCell");
    EXPECT_FALSE(cell->sceneObject()->activeSelf());
    // The cast is dereferenced unchecked, which relies on the RectTransform component in the
    // fixture's template.
    EXPECT_EQ(dynamic_cast<RectTransform*>(cell)->anchoredPosition3D(), Vector3::zero());
    EXPECT_EQ(cell->localScale(), Vector3::one());

    // The first load left the pack bound to the parent, so this clone is made within the call.
    EXPECT_EQ(UIManager::LoadWidgetAsync(&parent->transform(), "ItemCell"), WaitForSignal::done());
    ASSERT_EQ(parent->transform().childCount(), 3);
    EXPECT_NE(parent->transform().GetChild(0), cell);
    EXPECT_EQ(parent->transform().GetChild(1), cell);
    EXPECT_FALSE(parent->transform().GetChild(0)->sceneObject()->activeSelf());
}

TEST_F(WindowAssetsTest, WidgetFailuresAreLoggedAndNothingIsCreated) {
    Ref<SceneObject> parent = CreateUiObject("List");
    // The pack loads without error but holds no template, which tells a missing widget apart from
    // the missing pack tried next.
    scene.WritePack("assets/ui/prefabs/emptywidget.kestro3d", {{"readme", "TextAsset", "nothing"}});
    ASSERT_TRUE(scene.Await(UIManager::LoadWidgetAsync(&parent->transform(), "EmptyWidget")));
    EXPECT_TRUE(
        log.Has("UIManager.LoadWidgetAsync load asset bundle widget failed: "
                "assets/ui/prefabs/emptywidget.kestro3d widget: EmptyWidget",
                LogType::Error));
    ASSERT_TRUE(scene.Await(UIManager::LoadWidgetAsync(&parent->transform(), "NoPack")));
    EXPECT_TRUE(log.Contains(
        "UIManager.LoadWidgetAsync load asset failed: assets/ui/prefabs/nopack.kestro3d error: "));
    EXPECT_EQ(parent->transform().childCount(), 0);
    // A backslash is refused in the name itself, so the call returns the done signal without a
    // load.
    EXPECT_EQ(UIManager::LoadWidgetAsync(&parent->transform(), "a\\b"), WaitForSignal::done());
    AssetBundleManager::UnloadUnusedAssets();
    // A pack that loaded but yielded no widget must not stay in memory on account of the failed
    // request.
    EXPECT_FALSE(WindowTestScene::PackLoaded("assets/ui/prefabs/emptywidget.kestro3d"));
}

TEST_F(WindowAssetsTest, AParentDestroyedDuringTheWidgetLoadGetsNothing) {
    Ref<SceneObject> parent = CreateUiObject("List");
    Ref<WaitForSignal> signal = UIManager::LoadWidgetAsync(&parent->transform(), "ItemCell");
    // The parent is gone before the clone could be attached. The load has to end quietly: signal
    // finished, nothing logged, and no owner left to keep the pack.
    DestroyImmediate(parent.get());
    ASSERT_TRUE(scene.Await(signal));
    EXPECT_FALSE(log.Contains("UIManager.LoadWidgetAsync"));
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_FALSE(WindowTestScene::PackLoaded(kWidgetPack));
}

}  // namespace
