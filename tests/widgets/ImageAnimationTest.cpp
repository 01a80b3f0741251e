/*
 * Checks how an image cycles through sprite frames, whether they come from code, from an atlas
 * pack loaded in the background, or from a template. Frames are watched step by step as lists of
 * sprite names, at 0.1 s per step against a frame time of 0.25 s, so a change falls on every third
 * step. The loading tests follow the load operation as well: who holds the pack, when a pending
 * load is given back, and which of two requests wins. Operations are kept in a Ref before the
 * object is destroyed or stopped, so their state can be read afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleReferenceBind.h"
#include "tests/widgets/AtlasPackScene.h"
#include "widgets/ImageAnimation.h"

using namespace KestroEngine;
using Names = std::vector<std::string>;

namespace {

// The atlas prefix <HeadInfo> in a sprite name leads to this pack, with the name in lower case.
const std::string kHeadInfo = "assets/ui/atlas/headinfo.kestro3d";
const std::string kOther = "assets/ui/atlas/other.kestro3d";

class ImageAnimationTest : public WidgetTest::AtlasPackScene {
protected:
    // Real time well past one frame time, so a first frame change is due at once.
    ImageAnimationTest() { scene.Step(3); }

    // Sprites made in code, named s0, s1, ..., each 8 high and (index + 1) * 4 wide.
    ImageAnimation::SpriteList CodeSprites(int count) {
        // One texture serves all calls in a test. It is 64 high and each sprite takes an 8-high
        // row, so at most eight sprites fit.
        if (!texture) texture = Texture2D::Create(64, 64);
        ImageAnimation::SpriteList sprites;
        for (int i = 0; i < count; ++i) {
            // The widths differ (s0 is 4, s1 is 8), so a native-size change shows which frame is
            // on.
            sprites.push_back(Sprite::Create(texture, Rect(0.0f, i * 8.0f, (i + 1) * 4.0f, 8.0f)));
            sprites.back()->setName("s" + std::to_string(i));
        }
        return sprites;
    }
    static ImageAnimation* AnimationOf(Image* image) {
        return image->sceneObject()->GetComponent<ImageAnimation>();
    }
    // Loads hp_1 .. hp_3 (hp_5 too, past the gap) from the head-info atlas onto a new image.
    Image* CyclingHealthImage() {
        WriteAtlasPack(kHeadInfo, {"hp_1", "hp_2", "hp_3", "hp_5"});
        Image* image = NewImage("hp");
        // The name carries its own atlas, which overrides the kOther argument. The final false
        // leaves the image's size alone.
        ImageAnimation::LoadSpritesAsync(image, kOther, "<HeadInfo>hp_", std::nullopt, false);
        EXPECT_TRUE(Loaded(AnimationOf(image)));
        return image;
    }

    Ref<Texture2D> texture;
};

TEST_F(ImageAnimationTest, CountsLeadingFrames) {
    auto s = CodeSprites(2);
    // Counting ends at the first empty slot, so {s0, null, s1} gives 1 and a leading null gives 0.
    const std::vector<std::pair<ImageAnimation::SpriteList, int>> cases = {
        {{}, 0}, {{s[0]}, 1}, {{s[0], s[1]}, 2}, {{s[0], nullptr, s[1]}, 1}, {{nullptr, s[0]}, 0}};
    for (const auto& [sprites, count] : cases) EXPECT_EQ(ImageAnimation::CheckSpriteCount(sprites), count);
}

TEST(AtlasSpriteNameTest, SplitsOnlyNamesThatCarryTheirAtlas) {
    struct Case {
        const char* names;
        std::optional<std::pair<std::string, std::string>> split;
    };
    // A name splits at the first ">" that leaves at least one character for the atlas: "<>>x"
    // gives ">" and "x", while "<>x" gives nothing. The sprite part must not be empty and may hold
    // further brackets or line breaks.
    const Case cases[] = {
        {"<HeadInfo>hp_", std::pair{"HeadInfo", "hp_"}},
        {"<a>b<c>d", std::pair{"a", "b<c>d"}},
        {"<>>x", std::pair{">", "x"}},
        {"<a>\nb", std::pair{"a", "\nb"}},
        {"<abc>", std::nullopt},
        {"<abc", std::nullopt},
        {"<>x", std::nullopt},
        {"x<a>b", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = SplitAtlasSpriteName(c.names);
        // Stops the test on a mismatch, so the comparison below never dereferences an empty split.
        ASSERT_EQ(got.has_value(), c.split.has_value()) << c.names;
        if (got) {
            EXPECT_EQ(std::pair(got->atlas, got->sprite), *c.split) << c.names;
        }
    }
}

TEST_F(ImageAnimationTest, BeginCyclesOnRealTimeWhileTheGameIsPaused) {
    Image* image = NewImage();
    ImageAnimation* ani = ImageAnimation::Begin(image, CodeSprites(3), 0.25f, true);
    ASSERT_EQ(ani, AnimationOf(image));
    EXPECT_EQ(ImageAnimation::Begin(image, CodeSprites(3), 0.25f, true), ani);  // the same component
    EXPECT_EQ(Shown(image), "s0");
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(4, 8));

    // Game time stands still from here on, so the frame changes below can come only from real
    // time.
    Time::setTimeScale(0.0f);
    // The first step finds the last change long ago; then a change every 0.3 s (3 frames > 0.25 s).
    EXPECT_EQ(Watch(image, 7), (Names{"s1", "s1", "s1", "s2", "s2", "s2", "s0"}));
    EXPECT_EQ(Watch(image, 3), (Names{"s0", "s0", "s1"}));
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(8, 8));  // native size follows each frame

    // A long stall moves one frame on, not as many as the time would hold.
    scene.harness().clock().Advance(30.0);
    // 30 s would hold 120 changes, and 120 is a multiple of three, so catching up would land on s1
    // again. Moving a single frame shows s2.
    EXPECT_EQ(Watch(image, 1), (Names{"s2"}));
    // Time counts anew from the change after the stall: two steps are 0.2 s, still short of 0.25
    // s.
    EXPECT_EQ(Watch(image, 2), (Names{"s2", "s2"}));
}

TEST_F(ImageAnimationTest, ANewSequenceGoesOnFromTheFrameIndexAndEmptiesSlotsPastIt) {
    Image* image = NewImage();
    ImageAnimation* ani = ImageAnimation::Begin(image, CodeSprites(3), 0.25f, false);
    Watch(image, 4);
    // Changes came on steps 1 and 4, which leaves the index at 2.
    ASSERT_EQ(ani->curFrame(), 2);
    auto shorter = CodeSprites(2);
    shorter[0]->setName("t0");
    shorter[1]->setName("t1");
    ani->SetSprites(shorter, 0.25f, false);
    // The first new frame appears at once, although the frame index is not reset to it.
    EXPECT_EQ(Shown(image), "t0");
    // The slot array does not shrink; the slot past the new frames is emptied instead.
    ASSERT_EQ(ani->sprites().size(), 3u);
    EXPECT_FALSE(ani->sprites()[2].holds());
    // Index 2 is past the two frames: the next change wraps to the first.
    EXPECT_EQ(Watch(image, 3), (Names(3, "t0")));
    // The wrap shows t0 again, so the index, not the picture, proves that a change took place.
    EXPECT_EQ(ani->curFrame(), 0);
    EXPECT_EQ(Watch(image, 3), (Names{"t0", "t0", "t1"}));
}

TEST_F(ImageAnimationTest, NoFramesShowTheBuiltInEmptySpriteOrNothingWithoutIt) {
    Image* image = NewImage();
    ImageAnimation::Begin(image, {}, 0.25f, false);
    EXPECT_EQ(Shown(image), "empty");
    EXPECT_THROW(ImageAnimation::Begin(nullptr, {}, 0.25f, false), std::invalid_argument);

    WidgetTest::LockedLog log;
    BuiltinSprite::Reset();
    std::filesystem::remove(scene.dir() / "app/Resources/empty.png");
    ImageAnimation::Begin(image, {}, 0.25f, false);
    EXPECT_EQ(Shown(image), "<none>");
    ImageAnimation::Begin(image, {}, 0.25f, false);
    // Two calls lacked the sprite but one message was logged, so a failed lookup is not reported
    // again on each call.
    EXPECT_EQ(log.CountContaining("no built-in sprite empty"), 1);
}

TEST_F(ImageAnimationTest, AnAtlasInTheNameLoadsItsSeriesUpToTheFirstMissingFrame) {
    WriteAtlasPack(kHeadInfo, {"hp_1", "hp_2", "hp_3", "hp_5"});
    Image* image = NewImage("hp");
    ImageAnimation::LoadSpritesAsync(image, kOther, "<HeadInfo>hp_", std::nullopt, false);
    ImageAnimation* ani = AnimationOf(image);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->asyncSpriteBundleName(), kHeadInfo);
    // The atlas prefix is stripped, and the pack passed as the argument was not loaded at all.
    EXPECT_EQ(ani->asyncSpriteNames, "hp_");
    EXPECT_FALSE(ani->asyncSpriteEditorFolder.has_value());
    EXPECT_FALSE(AssetBundleManager::FindLoadedAssetBundle(kOther));

    ASSERT_TRUE(Loaded(ani));
    // A name ending in "_" asks for a numbered series starting at 1. hp_4 is missing, so the
    // search ends there and hp_5 is left out.
    EXPECT_EQ(FrameNames(*ani), (Names{"hp_1", "hp_2", "hp_3"}));
    EXPECT_FLOAT_EQ(ani->frameGap(), 0.25f);
    EXPECT_FALSE(ani->pendingOperation().holds());
    EXPECT_EQ(Shown(image), "hp_1");
    EXPECT_EQ(Watch(image, 4), (Names{"hp_2", "hp_2", "hp_2", "hp_3"}));

    const auto* record = AssetBundleReferenceBind::Find(kHeadInfo);
    ASSERT_TRUE(record);
    // The pack's record names the image's object as its one holder, which ties the pack's life to
    // that object.
    EXPECT_EQ(record->referenceGos, (std::vector<Ref<SceneObject>>{objects.back()}));
}

TEST_F(ImageAnimationTest, ALongSeriesStopsAtNineAndAMissingPlainNameShowsEmpty) {
    Names ten;
    for (int i = 1; i <= 10; ++i) ten.push_back("ten_" + std::to_string(i));
    WriteAtlasPack(kHeadInfo, ten);
    Image* series = NewImage("series");
    ImageAnimation::LoadSpritesAsync(series, kHeadInfo, "ten_", std::nullopt, false);
    ASSERT_TRUE(Loaded(AnimationOf(series)));
    // The pack has ten frames, but a series takes at most nine.
    EXPECT_EQ(FrameNames(*AnimationOf(series)), Names(ten.begin(), ten.begin() + 9));

    Image* missing = NewImage("missing");
    ImageAnimation::LoadSpritesAsync(missing, kHeadInfo, "ten_11", std::nullopt, false);
    // The pack is bound and loaded: nothing to wait for.
    EXPECT_FALSE(AnimationOf(missing)->pendingOperation().holds());
    // "ten_11" does not end in "_", so it is looked up as one sprite. The pack lacks it, and the
    // image falls back to the empty sprite.
    EXPECT_EQ(AnimationOf(missing)->spriteCount(), 0);
    EXPECT_EQ(Shown(missing), "empty");
    EXPECT_EQ(Watch(missing, 4), (Names(4, "empty")));
    // The shared cache must be left empty after a load, or it would go on holding sprites of a
    // pack after their image is gone.
    for (const auto& slot : ImageAnimation::shareSpriteCache()) EXPECT_FALSE(slot.holds());
}

TEST_F(ImageAnimationTest, ThePackIsHeldUntilTheObjectIsGone) {
    Image* image = CyclingHealthImage();
    // Unloading unused packs must pass this one over while the image's object is bound to it.
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_TRUE(KestroTest::WindowTestScene::PackLoaded(kHeadInfo));

    // Taken before the object is destroyed, as the record may not outlive it.
    Ref<AssetBundleLoadOperation> op = AssetBundleReferenceBind::Find(kHeadInfo)->op;
    DestroyImmediate(image->sceneObject());
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_FALSE(KestroTest::WindowTestScene::PackLoaded(kHeadInfo));
    EXPECT_TRUE(op->isUnloaded());
}

TEST_F(ImageAnimationTest, AnObjectDestroyedWhileItsLoadIsPendingGivesTheLoadBack) {
    WriteAtlasPack(kHeadInfo, {"hp_1"});
    Image* image = NewImage();
    ImageAnimation::LoadSpritesAsync(image, kHeadInfo, "hp_1", std::nullopt, false);
    const Ref<AssetBundleLoadOperation> op = AnimationOf(image)->pendingOperation();
    ASSERT_TRUE(op.holds());
    DestroyImmediate(image->sceneObject());
    // The operation is given back at once, but the pack may still be loading. The test waits for
    // that to end before asking for unused packs to be dropped.
    EXPECT_TRUE(op->isUnloaded());
    ASSERT_TRUE(scene.StepUntil([] { return AssetBundleManager::progressingOperationCount() == 0; }));
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_FALSE(KestroTest::WindowTestScene::PackLoaded(kHeadInfo));
}

TEST_F(ImageAnimationTest, TwoLoadsOfAPendingPackShareOneLoadAndTheLaterNamesWin) {
    WriteAtlasPack(kHeadInfo, {"hp_1", "hp_2"});
    Image* image = NewImage();
    ImageAnimation::LoadSpritesAsync(image, kHeadInfo, "hp_2", std::nullopt, false);
    ImageAnimation* ani = AnimationOf(image);
    const Ref<AssetBundleLoadOperation> first = ani->pendingOperation();
    ImageAnimation::LoadSpritesAsync(image, kHeadInfo, "hp_", std::nullopt, true);
    // The second request joins the load in progress instead of starting another, and replaces the
    // names and the native-size choice.
    EXPECT_EQ(ani->pendingOperation(), first);
    EXPECT_FALSE(first->isUnloaded());
    ASSERT_TRUE(Loaded(ani));
    EXPECT_EQ(FrameNames(*ani), (Names{"hp_1", "hp_2"}));
    EXPECT_TRUE(ani->autoNativeSize());
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(4, 8));
    // Two requests from one object count as one reference, so a single release is enough to free
    // the pack.
    EXPECT_EQ(AssetBundleManager::FindLoadedAssetBundle(kHeadInfo)->referencedCount, 1);
}

TEST_F(ImageAnimationTest, AMissingAtlasKeepsTheFramesShown) {
    Image* image = NewImage();
    ImageAnimation* ani = ImageAnimation::Begin(image, CodeSprites(2), 0.25f, false);
    WidgetTest::LockedLog log;
    ImageAnimation::LoadSpritesAsync(image, "assets/ui/atlas/missing.kestro3d", "hp_", std::nullopt, false);
    ASSERT_TRUE(Loaded(ani));
    // A failed load must not clear the frames already there.
    EXPECT_EQ(FrameNames(*ani), (Names{"s0", "s1"}));
    EXPECT_GE(log.CountContaining(": assets/ui/atlas/missing.kestro3d"), 1);
    // How many steps the failed load took is not fixed, so the test looks for s1 anywhere in four
    // steps rather than for an exact sequence.
    const Names shown = Watch(image, 4);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "s1"), shown.end());  // still cycling
}

TEST_F(ImageAnimationTest, StopFreezesTheFrameAndALaterLoadCyclesOnFromTheNextIndex) {
    Image* image = CyclingHealthImage();
    ImageAnimation* ani = AnimationOf(image);
    EXPECT_EQ(Watch(image, 1), (Names{"hp_2"}));
    ImageAnimation::Stop(image);
    // Stopping keeps just the frame on show, and with one frame there is nothing to cycle to.
    EXPECT_EQ(ani->spriteCount(), 1);
    EXPECT_EQ(Watch(image, 6), (Names(6, "hp_2")));
    ImageAnimation::Stop(NewImage("plain"));  // no animation there: nothing happens

    ImageAnimation::LoadSpritesAsync(image, kHeadInfo, "hp_", std::nullopt, false);
    EXPECT_FALSE(ani->pendingOperation().holds());  // bound and loaded: at once
    EXPECT_EQ(Shown(image), "hp_1");
    // Stopping left the index at 1. The new load shows hp_1 first, but the next change goes on to
    // index 2, which is hp_3. It is due on the first step because the last change is more than
    // 0.25 s back.
    EXPECT_EQ(Watch(image, 1), (Names{"hp_3"}));
}

TEST_F(ImageAnimationTest, StopCancelsAPendingLoad) {
    WriteAtlasPack(kHeadInfo, {"hp_1", "hp_2"});
    Image* image = NewImage();
    ImageAnimation::LoadSpritesAsync(image, kHeadInfo, "hp_", std::nullopt, false);
    const Ref<AssetBundleLoadOperation> op = AnimationOf(image)->pendingOperation();
    ImageAnimation::Stop(image);
    EXPECT_TRUE(op->isUnloaded());
    EXPECT_FALSE(AnimationOf(image)->asyncSpriteBundleName().has_value());
    // Ten steps give the cancelled load time to finish; it must not put frames on the image even
    // then.
    EXPECT_EQ(Watch(image, 10), (Names(10, "<none>")));
}

TEST_F(ImageAnimationTest, FramesFromALoadedPackAreNotReplacedByAnOlderPendingLoad) {
    Image* image = CyclingHealthImage();
    WriteAtlasPack(kOther, {"icon"});
    ImageAnimation::LoadSpritesAsync(image, kOther, "icon", std::nullopt, false);
    const Ref<AssetBundleLoadOperation> older = AnimationOf(image)->pendingOperation();
    ASSERT_TRUE(older.holds());
    // This pack is already bound and loaded, so the frame is set at once and the older request for
    // the other pack is dropped.
    ImageAnimation::LoadSpritesAsync(image, kHeadInfo, "hp_3", std::nullopt, false);
    EXPECT_TRUE(older->isUnloaded());
    EXPECT_FALSE(AnimationOf(image)->pendingOperation().holds());
    // Lets the dropped load run to its end, so the check below would catch it replacing the newer
    // frame.
    ASSERT_TRUE(scene.StepUntil([] { return AssetBundleManager::progressingOperationCount() == 0; }));
    EXPECT_EQ(Watch(image, 3), (Names(3, "hp_3")));
}

TEST_F(ImageAnimationTest, ATemplateCarriesItsFramesAndFrameTime) {
    // Sprites are stored as asset names and have to be found in the pack that also holds the
    // template. The 0.5 differs from the usual 0.25, so a frame time that was not read would show.
    const nlohmann::json tree = {
        {"name", "anim"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "Image"}},
          {{"type", "ImageAnimation"},
           {"fields",
            {{"m_frameGap", 0.5},
             {"m_sprites",
              {{{"asset", "hp_1"}, {"type", "Sprite"}}, {{"asset", "hp_2"}, {"type", "Sprite"}}}}}}}}}};
    WriteAtlasPack(kHeadInfo, {"hp_1", "hp_2"}, {{"assets/ui/atlas/anim.prefab", "Template", tree.dump()}});
    const auto op = AssetBundleManager::LoadBundleAsync(kHeadInfo);
    ASSERT_TRUE(scene.StepUntil([&] { return op->isDone(); }));
    ASSERT_TRUE(op->assetBundle());
    std::string error;
    const auto asset = RefCast<TemplateAsset>(op->assetBundle()->LoadAsset("anim", "Template", &error));
    ASSERT_TRUE(asset) << error;
    objects.push_back(BuildTemplate(*asset));
    ASSERT_TRUE(objects.back());
    // The checks run on a copy of the built template, so frames and frame time must survive both
    // the building and the copying.
    objects.push_back(Instantiate(*objects.back()));
    objects.back()->SetActive(true);
    auto* ani = objects.back()->GetComponent<ImageAnimation>();
    ASSERT_TRUE(ani);
    EXPECT_FLOAT_EQ(ani->frameGap(), 0.5f);
    EXPECT_EQ(FrameNames(*ani), (Names{"hp_1", "hp_2"}));
    EXPECT_EQ(Shown(objects.back()->GetComponent<Image>()), "hp_1");
    // Gives back the load the test itself requested; no image asked for this pack.
    op->Unload();
}

}  // namespace
