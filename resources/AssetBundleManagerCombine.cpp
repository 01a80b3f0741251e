/*
 * Serves model combinations from a cache keyed by the combine key, so repeated requests share one
 * operation and its pack references.
 */
#include "engine/core/Time.h"
#include "resources/AssetBundleLoadCombineOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/CombineLoadCache.h"

using KestroEngine::Ref;

Ref<AssetBundleLoadCombineOperation> AssetBundleManager::LoadCombineAsync(std::string assetBundleName,
                                                                          std::string combineKey) {
    // A hit takes no new references and starts nothing; it only renews the time from which disuse
    // is measured.
    if (auto cache = CombineLoadCache::Find(combineKey)) {
        cache->lastRefTime = KestroEngine::Time::realtimeSinceStartup();
        return cache->abOp;
    }
    // Create needs the key before it is moved into the operation below.
    auto cache = CombineLoadCache::Create(combineKey);
    auto operation = KestroEngine::MakeRef<AssetBundleLoadCombineOperation>(std::move(assetBundleName),
                                                                            std::move(combineKey));
    cache->abOp = operation;
    cache->lastRefTime = KestroEngine::Time::realtimeSinceStartup();
    StartOperation(operation);
    return operation;
}

void AssetBundleManager::ReleaseCombineCache(int obsoleteTime) {
    CombineLoadCache::Clear(obsoleteTime);
}
