/*
 * Checks, directly in C++, the static helpers that tie loaded packs and textures to the scene
 * objects using them. Each binder keeps one record per name, holding the resource and the list of
 * its owners. Binding adds an owner, and UnloadUnusedAssets drops owners that have been destroyed
 * and releases the resource once none is left. The tests therefore destroy objects and sweep in
 * steps, looking at the record in between. The pack name cache and the image scaling rule are
 * covered as well.
 */
#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleNameCache.h"
#include "resources/AssetBundleReferenceBind.h"
#include "resources/Texture2DReferenceBind.h"
#include "tests/support/UiScene.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;

namespace {

// A load operation that counts how often it is given back.
class CountingOperation : public AssetBundleLoadOperation {
public:
    using AssetBundleLoadOperation::AssetBundleLoadOperation;
    // Counts before delegating, so a repeated call shows up even if the base class has nothing
    // left to give back.
    bool Unload() override {
        ++unloads;
        return AssetBundleLoadOperation::Unload();
    }
    int unloads = 0;
};

class ReferenceBindTest : public ::testing::Test {
protected:
    // The records are static and would otherwise carry over between tests, so they are cleared on
    // both sides of each one.
    void SetUp() override {
        AssetBundleManager::Reset();
        AssetBundleReferenceBind::Reset();
        Texture2DReferenceBind::Reset();
        AssetBundleNameCache::Reset();
    }
    void TearDown() override {
        AssetBundleReferenceBind::Reset();
        Texture2DReferenceBind::Reset();
    }

    KestroTest::UiScene ui;
};

TEST_F(ReferenceBindTest, PackNamesAreLowerCasedAndRemembered) {
    // Held by reference on purpose: the address comparisons below tell a remembered string from an
    // equal new one.
    const std::string& first = AssetBundleNameCache::GetUiAtlas("HeadInfo");
    EXPECT_EQ(first, "assets/ui/atlas/headinfo.kestro3d");
    EXPECT_EQ(&AssetBundleNameCache::GetUiAtlas("HeadInfo"), &first);
    EXPECT_EQ(AssetBundleNameCache::GetUiAtlas("headinfo"), first);
    // Entries are keyed by the spelling as given, so two spellings yield equal text in separate
    // strings. The first reference must stay valid while the second entry is added.
    EXPECT_NE(&AssetBundleNameCache::GetUiAtlas("headinfo"), &first);  // its own entry
    EXPECT_EQ(AssetBundleNameCache::GetUiPrefab("UILogin"), "assets/ui/prefabs/uilogin.kestro3d");
    EXPECT_EQ(AssetBundleNameCache::GetUiAtlasEditorFolder("HeadInfo"), std::nullopt);
}

TEST_F(ReferenceBindTest, PacksAreBoundToTheirOwnersUntilAllAreGone) {
    const std::string pack = "assets/ui/atlas/common.kestro3d";
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    // Nothing bound yet: an empty record, nobody listed.
    EXPECT_EQ(AssetBundleReferenceBind::Check(a, pack, nullptr), nullptr);
    ASSERT_TRUE(AssetBundleReferenceBind::Find(pack));
    EXPECT_TRUE(AssetBundleReferenceBind::Find(pack)->referenceGos.empty());

    auto first = MakeRef<CountingOperation>(pack);
    auto second = MakeRef<CountingOperation>(pack);
    // Both objects are bound twice, the first with the same operation and the second with none the
    // second time. Binding again must not list an owner twice, and a null operation must leave the
    // stored one in place.
    AssetBundleReferenceBind::Check(a, pack, first);
    AssetBundleReferenceBind::Check(a, pack, first);
    AssetBundleReferenceBind::Check(b, pack, second);
    AssetBundleReferenceBind::Check(b, pack, nullptr);
    // The first operation is given back exactly once, although it was bound twice and then
    // replaced. A second give-back would release a reference it does not hold.
    EXPECT_EQ(first->unloads, 1);
    EXPECT_EQ(second->unloads, 0);
    const auto* record = AssetBundleReferenceBind::Find(pack);
    EXPECT_EQ(record->op, second);
    EXPECT_EQ(record->referenceGos.size(), 2u);

    DestroyImmediate(a.get());
    AssetBundleReferenceBind::UnloadUnusedAssets();
    // One owner is still alive, so the pack must stay.
    EXPECT_EQ(second->unloads, 0);
    EXPECT_EQ(record->referenceGos.size(), 1u);
    DestroyImmediate(b.get());
    AssetBundleReferenceBind::UnloadUnusedAssets();
    // The repeated sweep finds a record without an operation and must not unload it again, so the
    // count stays at 1.
    AssetBundleReferenceBind::UnloadUnusedAssets();
    EXPECT_EQ(second->unloads, 1);
    EXPECT_EQ(record->op, nullptr);
    EXPECT_EQ(AssetBundleReferenceBind::Check(SceneObject::Create("c"), pack, nullptr), nullptr);
}

TEST_F(ReferenceBindTest, TexturesShowOnImagesThroughOneSpritePerName) {
    auto texture = Texture2D::Create(200, 100);
    auto object = ui.Add("icon", nullptr, {0, 0}, {10, 10});
    auto* image = object->AddComponent<Image>();
    Texture2DReferenceBind::SetImage(image, "avatar.png", texture, 50);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->rect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(image->sprite()->normalizedPivot(), Vector2(0, 0));
    // The shorter side becomes 50 and the ratio is kept, so 200x100 turns into 100x50.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(100, 50));
    auto sprite = image->sprite();

    auto other = ui.Add("icon2", nullptr, {0, 0}, {10, 10});
    auto* second = other->AddComponent<Image>();
    // With no texture given, a known name falls back on the stored one. The second image gets the
    // same sprite object, not a copy.
    Texture2DReferenceBind::SetImage(second, "avatar.png", nullptr, 0);
    EXPECT_EQ(second->sprite(), sprite);
    EXPECT_EQ(second->rectTransform()->sizeDelta(), Vector2(10, 10));  // scale size 0 leaves it
    EXPECT_EQ(Texture2DReferenceBind::GetTexture2D("avatar.png"), texture);
    EXPECT_EQ(Texture2DReferenceBind::Find("avatar.png")->referenceGos.size(), 2u);

    auto rawObject = ui.Add("raw", nullptr, {0, 0}, {10, 10});
    auto* raw = rawObject->AddComponent<RawImage>();
    // A raw image shows the texture itself and needs no sprite, but it is listed in the same
    // record as the other two. Scale 25 gives 50x25.
    Texture2DReferenceBind::SetRawImage(raw, "avatar.png", nullptr, 25);
    EXPECT_EQ(raw->texture(), texture);
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(50, 25));

    KestroTest::LogRecorder log;
    Texture2DReferenceBind::SetImage(nullptr, "avatar.png", texture, 50);
    Texture2DReferenceBind::SetRawImage(nullptr, "avatar.png", texture, 50);
    EXPECT_TRUE(log.Has("[Texture2DReferenceBind.SetImage()] image can't be null", LogType::Error));
    EXPECT_TRUE(log.Has("[Texture2DReferenceBind.SetRawImage()] image can't be null", LogType::Error));
    // A name never given a texture shows nothing.
    Texture2DReferenceBind::SetImage(second, "unknown.png", nullptr, 50);
    // The image keeps what it showed before and is not blanked.
    EXPECT_EQ(second->sprite(), sprite);

    // Only when every owner is gone do the texture and its sprite go.
    DestroyImmediate(object.get());
    DestroyImmediate(other.get());
    Texture2DReferenceBind::UnloadUnusedAssets();
    // Both sprite images are gone, but the raw image still owns the record, so the texture must
    // survive this sweep.
    EXPECT_FALSE(texture->IsDestroyed());
    DestroyImmediate(rawObject.get());
    Texture2DReferenceBind::UnloadUnusedAssets();
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_TRUE(sprite->IsDestroyed());
    EXPECT_FALSE(Texture2DReferenceBind::GetTexture2D("avatar.png"));
    EXPECT_FALSE(Texture2DReferenceBind::FindSprite("avatar.png"));
}

TEST_F(ReferenceBindTest, ANewTextureForANameReplacesTheOldOneAndItsSprite) {
    auto oldTexture = Texture2D::Create(40, 40);
    auto newTexture = Texture2D::Create(80, 20);
    auto object = ui.Add("icon", nullptr, {0, 0}, {10, 10});
    auto* image = object->AddComponent<Image>();
    Texture2DReferenceBind::SetImage(image, "a.png", oldTexture, 0);
    auto oldSprite = image->sprite();
    // The name now gets a different texture. The old one and its sprite are destroyed at once,
    // without a sweep, and the image moves to a new sprite. 80x20 at scale 10 becomes 40x10.
    Texture2DReferenceBind::SetImage(image, "a.png", newTexture, 10);
    EXPECT_TRUE(oldTexture->IsDestroyed());
    EXPECT_TRUE(oldSprite->IsDestroyed());
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->texture(), newTexture);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(40, 10));
    // Replacing the texture keeps the owner list, and the same image is still listed once.
    EXPECT_EQ(Texture2DReferenceBind::Find("a.png")->referenceGos.size(), 1u);
}

TEST_F(ReferenceBindTest, ScaleKeepsTheAspectRatio) {
    auto object = ui.Add("icon", nullptr, {0, 0}, {7, 7});
    RectTransform* rect = object->GetComponent<RectTransform>();
    struct Case {
        int width, height, scale;
        Vector2 size;
    };
    // The order matters. The first three cases set the size, ending at 32x32, and the last three
    // must leave it there: a scale of zero, a negative scale and a zero width are all ignored. The
    // zero width would otherwise give an image with no shape to scale by.
    for (const Case& c :
         {Case{200, 100, 50, {100, 50}}, Case{100, 200, 50, {50, 100}}, Case{64, 64, 32, {32, 32}},
          Case{200, 100, 0, {32, 32}}, Case{200, 100, -5, {32, 32}}, Case{0, 100, 50, {32, 32}}}) {
        Texture2DReferenceBind::ScaleImageRatio(rect, c.width, c.height, c.scale);
        EXPECT_EQ(rect->sizeDelta(), c.size) << c.width << "x" << c.height << "/" << c.scale;
    }
    // No expectation is needed: the test passes if a null transform is ignored without a crash.
    Texture2DReferenceBind::ScaleImageRatio(nullptr, 10, 10, 10);
}

}  // namespace
