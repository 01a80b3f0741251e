#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "resources/AssetBundleLoadCombineOperation.h"
#include "resources/AssetBundleManager.h"
#include "tests/resources/PackFixture.h"

namespace KestroTest {

// A character pack: the "#root" skeleton (Bip001 > Spine > Head, Bip001 L Hand, and a "Weapon" that is
// no bone) and parts with their meshes, bone names and materials. "body" has two sub-meshes, "hair" and
// "hat" one; "cape" has no bone-name list, "boots" names a bone the skeleton lacks, "plain" has a mesh
// renderer only. A second pack has no root.
class ModelCombineFixture : public PackFixture {
protected:
    static constexpr const char* kHero = "assets/models/hero.kestro3d";
    static constexpr const char* kNoRoot = "assets/models/noroot.kestro3d";

    void SetUp() override;
    void TearDown() override;

    // Loads the key and steps until it is done.
    KestroEngine::Ref<AssetBundleLoadCombineOperation> LoadDone(const std::string& key,
                                                                const std::string& pack = kHero);
    static KestroEngine::SkinnedMeshRenderer& RendererOf(const KestroEngine::SceneObject& object);
    // An object with only a skeleton of the given bone names, each a child of the one before, under
    // "Bip001", plus a skinned renderer.
    static KestroEngine::Ref<KestroEngine::SceneObject> Skeleton(const std::vector<std::string>& chain);
};

}  // namespace KestroTest
