#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/BoneTool.h"
#include "resources/CombineLoadCache.h"

// Loads the parts of a combine key ("body@mat_a;hair;cloak@" : model names, each with an optional
// material after '@') with the pack's "#root" skeleton, and builds one template from them on the first
// Instantiate: one skinned mesh with a sub-mesh and a material per part, its bones found by name in the
// root's skeleton. Characters are copies of the template, or objects of the same skeleton re-skinned in
// place. The cache of the key owns the state; a missing part, material, bone list or mesh only warns.
class AssetBundleLoadCombineOperation : public AssetBundleLoadOperation {
public:
    // Takes the cache stored under the key.
    AssetBundleLoadCombineOperation(std::string assetBundleName, std::string combineKey);

    float process() const override;
    bool isDone() const override;
    bool Update() override;

    // A new active copy, `old` re-skinned when it has the same skeleton, or null (warned).
    KestroEngine::Ref<KestroEngine::SceneObject> Instantiate(
        const KestroEngine::Ref<KestroEngine::SceneObject>& old = nullptr);

    const std::string& combineKey() const noexcept { return m_combineKey; }
    // Null once the combination was released.
    std::shared_ptr<CombineLoadCache> cache() const { return m_cache.lock(); }

    std::string_view typeName() const noexcept override { return "AssetBundleLoadCombineOperation"; }

private:
    struct Scratch;
    bool BuildTemplate(CombineLoadCache& cache);
    void CollectSkinnedMeshInfo(CombineLoadCache& cache, size_t part, const BoneList& allTrans,
                                Scratch& scratch) const;
    std::string PackOwnName() const;

    std::weak_ptr<CombineLoadCache> m_cache;
    std::string m_combineKey;
};
