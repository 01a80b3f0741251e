/*
 * Moves finished downloads into the loaded table, polls operations, and lowers and acts on
 * reference counts. Giving back a reference only lowers a number; the pack stays loaded until
 * UnloadUnusedAssets finds its count at zero or less. The loops over shared lists first take the
 * list out of the state, walk it from the back while marking what to keep, then rebuild it in its
 * old order, so work added during the walk is not lost.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleManagerState.h"
#include "resources/AssetBundleReferenceBind.h"

using KestroEngine::Ref;

namespace {

constexpr std::string_view kCreateFailed =
    "Create asset bundle from www failed, may be file version or build target not match";

void TakeOne(int32_t& count, std::string_view name) {
    // A count at zero stays there and is only logged, so one release too many does not cancel out
    // a later load's reference.
    if (count != 0) {
        --count;
        return;
    }
    KestroEngine::Log::Warning("UnloadAssetBundleInternal " + std::string(name) +
                               " referencedCount already zero");
}

void UnloadAssetBundleInternal(std::string_view name) {
    std::optional<std::string> error;
    float process = 0.0f;
    // Goes by readiness, so a pack that is in flight, failed or waiting for a dependency keeps its
    // count.
    if (LoadedAssetBundle* loaded = AssetBundleManager::GetLoadedAssetBundle(name, error, process))
        TakeOne(loaded->referencedCount, name);
}

// Settles each download as failed, still running or loaded. Settled entries leave both the table
// and the key list; running ones keep their place.
void PumpDownloads(AssetBundleManagerState& s) {
    std::vector<std::string> keys = std::move(s.downloadingKeys);
    s.downloadingKeys.clear();
    std::vector<bool> keep(keys.size(), true);
    for (size_t i = keys.size(); i-- > 0;) {
        const std::string& name = keys[i];
        auto it = s.downloading.find(name);
        if (it == s.downloading.end()) {
            keep[i] = false;
            continue;
        }
        DownloadingInfo& info = *it->second;
        // Errors are looked at before completion, so a failed download is settled without waiting
        // for isDone.
        if (auto error = info.error(); error && !error->empty()) {
            s.RecordError(name, std::move(*error));
        } else if (!info.isDone()) {
            continue;
        } else if (auto pack = info.assetBundle()) {
            // Count and generation carry over: three loads that joined while the pack was in
            // flight leave it with all their references, and each can still be given back.
            LoadedAssetBundle loaded{std::move(pack), info.referencedCount, info.unloadAllLoadedObjects,
                                     info.generation};
            if (s.loaded.insert_or_assign(name, std::move(loaded)).second) s.loadedKeys.push_back(name);
        } else {
            // Reached when the download is done and reports no error, yet yields no pack.
            s.RecordError(name, std::string(kCreateFailed));
        }
        keep[i] = false;
        s.downloading.erase(it);  // disposes the download
    }
    // Keys added while walking (none today) follow the kept ones.
    std::vector<std::string> added = std::move(s.downloadingKeys);
    s.downloadingKeys.clear();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keep[i]) s.downloadingKeys.push_back(std::move(keys[i]));
    for (std::string& key : added) s.downloadingKeys.push_back(std::move(key));
}

void PumpOperations(AssetBundleManagerState& s) {
    // Polling may start new loads, which append to the state's list; taking the list out keeps
    // this walk valid.
    std::vector<Ref<AssetBundleLoadOperation>> operations = std::move(s.operations);
    s.operations.clear();
    std::vector<bool> keep(operations.size(), true);
    for (size_t i = operations.size(); i-- > 0;) {
        try {
            // False ends the polling only; a caller that holds the operation can go on using it.
            keep[i] = operations[i]->Update();
        } catch (const std::exception& e) {
            KestroEngine::Log::Error("AssetBundleManager: polling " + operations[i]->assetBundleName() +
                                     " failed: " + e.what());
            // An operation that throws is dropped, and the remaining ones are still polled in this
            // frame.
            keep[i] = false;
        }
    }
    std::vector<Ref<AssetBundleLoadOperation>> added = std::move(s.operations);
    s.operations.clear();
    for (size_t i = 0; i < operations.size(); ++i)
        if (keep[i]) s.operations.push_back(std::move(operations[i]));
    // Operations added during the walk go last and are first polled in the next pump. If the
    // second of three finishes and one is added, the list becomes first, third, new.
    for (auto& operation : added) s.operations.push_back(std::move(operation));
}

}  // namespace

namespace AssetBundleManagerSteps {

void Pump() {
    AssetBundleManagerState& s = ManagerState();
    // Downloads go first, so an operation polled right after sees a pack that finished in this
    // same frame.
    PumpDownloads(s);
    PumpOperations(s);
}

}  // namespace AssetBundleManagerSteps

// Works by name alone, with no generation check, and uses the name as given, so the caller passes
// the remapped one. Operations give back their references through ReleaseReferences instead.
void AssetBundleManager::UnloadAssetBundle(std::string_view assetBundleName) {
    UnloadAssetBundleInternal(assetBundleName);
    AssetBundleManagerState& s = ManagerState();
    const auto it = s.dependencies.find(assetBundleName);
    if (it == s.dependencies.end()) return;
    for (const std::string& dependency : std::vector<std::string>(it->second))
        UnloadAssetBundleInternal(dependency);
}

void AssetBundleManager::ReleaseReferences(const PackReferences& references) {
    AssetBundleManagerState& s = ManagerState();
    // Lowering the count of a pack in flight does not stop its download; it arrives with that
    // count and goes at the next unload step if the count is still zero.
    for (const PackReference& reference : references) {
        // Only the load this reference went to: a pack that failed or was loaded afresh since is left alone.
        if (LoadedAssetBundle* loaded = s.FindLoaded(reference.name);
            loaded && loaded->generation == reference.generation)
            TakeOne(loaded->referencedCount, reference.name);
        else if (DownloadingInfo* inFlight = s.FindDownloading(reference.name);
                 inFlight && inFlight->generation == reference.generation)
            TakeOne(inFlight->referencedCount, reference.name);
    }
}

void AssetBundleManager::UnloadUnusedAssets() {
    // Runs before the counts are read, so packs it releases can be unloaded in this same pass.
    AssetBundleReferenceBind::UnloadUnusedAssets();
    AssetBundleManagerState& s = ManagerState();
    std::vector<std::string> keys = std::move(s.loadedKeys);
    s.loadedKeys.clear();
    std::vector<bool> keep(keys.size(), true);
    std::vector<LoadedAssetBundle> unloading;
    for (size_t i = keys.size(); i-- > 0;) {
        auto it = s.loaded.find(keys[i]);
        if (it == s.loaded.end() || it->second.referencedCount <= 0) {
            keep[i] = false;
            if (it == s.loaded.end()) continue;
            // Entries are moved out first and unloaded only after the table and key list agree
            // again, so code run by Unload meets a consistent state.
            unloading.push_back(std::move(it->second));
            s.loaded.erase(it);
        }
    }
    for (size_t i = 0; i < keys.size(); ++i)
        if (keep[i]) s.loadedKeys.push_back(std::move(keys[i]));
    // Newest first, as they were met.
    for (LoadedAssetBundle& loaded : unloading) loaded.Unload();
}
