#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PackManifest.h"
#include "engine/core/Ref.h"
#include "resources/AssetBundleManager.h"
#include "resources/DownloadingInfo.h"
#include "resources/StringKeyMap.h"

class AssetBundleLoadOperation;

// The pack manager's static tables. Each key list holds exactly its map's keys in insertion order; a
// name is in at most one of the loaded and in-flight maps.
struct AssetBundleManagerState {
    std::optional<std::string> localDownloadingURL;
    std::optional<std::string> remoteDownloadingURL;
    std::optional<std::vector<std::string>> currentVariants;
    std::optional<std::string> urlVersion;
    KestroEngine::Ref<KestroEngine::PackManifest> manifest;

    StringKeyMap<LoadedAssetBundle> loaded;
    std::vector<std::string> loadedKeys;
    StringKeyMap<std::unique_ptr<DownloadingInfo>> downloading;
    std::vector<std::string> downloadingKeys;
    StringKeyMap<std::string> errors;  // never removed
    std::vector<KestroEngine::Ref<AssetBundleLoadOperation>> operations;
    StringKeyMap<std::vector<std::string>> dependencies;  // filled once per name

    KestroEngine::Ref<AssetBundleManager> instance;
    uint64_t nextGeneration = 1;
    // Set while LoadCheckedBundleAsync starts its loads: stored copies are checked against their hash.
    bool checkStoredCopies = false;
    int sceneProvider = 0;

    LoadedAssetBundle* FindLoaded(std::string_view name) {
        auto it = loaded.find(name);
        return it == loaded.end() ? nullptr : &it->second;
    }
    DownloadingInfo* FindDownloading(std::string_view name) {
        auto it = downloading.find(name);
        return it == downloading.end() ? nullptr : it->second.get();
    }
    const std::string* FindError(std::string_view name) const {
        auto it = errors.find(name);
        return it == errors.end() ? nullptr : &it->second;
    }
    void RecordError(std::string_view name, std::string text) { errors[std::string(name)] = std::move(text); }
};

AssetBundleManagerState& ManagerState();

// The internal steps of a load, shared by the manager's source files.
namespace AssetBundleManagerSteps {
// Adds one reference to the pack, starting its load when it is neither loaded nor in flight; the
// generation referenced, or none when nothing could be referenced (the name is then recorded as invalid).
std::optional<uint64_t> LoadAssetBundleInternal(const std::string& name);
// References each of the pack's dependencies (cached from the manifest on first use).
void LoadDependenciesInternal(const std::string& name, PackReferences& references);
std::string RemapVariantName(const std::string& name);
// Downloads, then operations, each walked from the newest entry.
void Pump();
}  // namespace AssetBundleManagerSteps
