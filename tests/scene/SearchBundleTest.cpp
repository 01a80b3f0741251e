/*
 * Checks how the effect and sound managers take in resource packs. Packs are built in memory from
 * lists of asset names and added as search bundles. Effects are then looked up by bare file name,
 * which must be unique across packs, while the sound manager simply keeps a list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/SceneObject.h"
#include "scene/AudioManager.h"
#include "scene/EffectManager.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Each asset holds a single byte, since these tests look at names and never load content. The
// checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
Ref<ResourcePack> PackOf(const std::string& name, const std::vector<std::string>& assets) {
    ResourcePackWriter writer;
    const uint8_t byte = 'x';
    for (const std::string& asset : assets) EXPECT_TRUE(writer.Add(asset, "TextAsset", std::span(&byte, 1)));
    std::string error;
    auto pack = ResourcePack::LoadFromMemory(writer.Build(), name, &error);
    EXPECT_TRUE(pack) << error;
    return pack;
}

}  // namespace

TEST(EffectManagerSearchBundleTest, RegistersEveryAssetUnderItsFileNameAndRefusesADuplicate) {
    KestroTest::EngineHarness harness;
    auto object = SceneObject::Create("EffectManager");
    auto* effects = object->AddComponent<EffectManager>();
    auto fire = PackOf("assets/effects/fire.kestro3d",
                       {"assets/effects/fire/fx_fire.prefab", "assets/effects/fire/sub/fx_smoke.prefab"});
    // The key drops the folders and the extension, so sub/fx_smoke.prefab is found as "fx_smoke".
    effects->AddSearchBundle(fire);
    EXPECT_TRUE(effects->IsExisted("fx_fire"));
    EXPECT_TRUE(effects->IsExisted("fx_smoke"));
    EXPECT_EQ(effects->FindSearchBundle("fx_smoke"), fire);

    // The clashing name sits between two new ones, both in the list and alphabetically, so the
    // test shows where registration stops: names before the clash stay, and nothing is rolled
    // back.
    auto clash = PackOf("assets/effects/more.kestro3d",
                        {"assets/effects/more/a_ice.prefab", "assets/effects/more/fx_fire.prefab",
                         "assets/effects/more/z_wind.prefab"});
    try {
        effects->AddSearchBundle(clash);
        FAIL() << "a duplicate effect name must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fx_fire"), std::string::npos);
    }
    EXPECT_TRUE(effects->IsExisted("a_ice"));    // registered before the clash
    EXPECT_FALSE(effects->IsExisted("z_wind"));  // after it: not registered
    // The first pack keeps the name after the refused one.
    EXPECT_EQ(effects->FindSearchBundle("fx_fire"), fire);
    // An empty reference raises a different exception type from a duplicate name.
    EXPECT_THROW(effects->AddSearchBundle({}), std::invalid_argument);
    // Only the last extension is cut, and dots in a folder name do not count.
    EXPECT_EQ(EffectManager::EffectNameOf("a.b/c.d.prefab"), "c.d");
}

TEST(AudioManagerSearchBundleTest, KeepsPacksInOrderAndClampsTheEffectVolume) {
    KestroTest::EngineHarness harness;
    auto object = SceneObject::Create("AudioManager");
    auto* audio = object->AddComponent<AudioManager>();
    auto a = PackOf("assets/audios/a.kestro3d", {"assets/audios/a/click.wav"});
    auto b = PackOf("assets/audios/b.kestro3d", {"assets/audios/b/click.wav"});
    audio->AddSearchBundle(a);
    audio->AddSearchBundle(b);
    // Adding the same pack again appends it instead of merging it: a, b, a makes three entries.
    // Both packs also hold a click.wav, which is no error here, unlike a repeated effect name.
    audio->AddSearchBundle(a);
    ASSERT_EQ(audio->searchBundles().size(), 3u);
    EXPECT_EQ(audio->searchBundles()[1], b);
    EXPECT_FLOAT_EQ(audio->seVolume(), 0.5f);
    // Values outside 0 to 1 are pulled to the nearer end: 1.7 becomes 1 and -1 becomes 0.
    audio->setSeVolume(1.7f);
    EXPECT_FLOAT_EQ(audio->seVolume(), 1.0f);
    audio->setSeVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->seVolume(), 0.0f);
}
