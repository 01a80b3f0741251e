#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/assets/PackManifest.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "resources/DownloadingInfo.h"

class AssetBundleLoadOperation;
class AssetBundleLoadAssetOperation;
class AssetBundleLoadManifestOperation;
class AssetBundleLoadModelOperation;
class AssetBundleLoadCombineOperation;

namespace KestroEngine {
class LegacyDownload;
}

// One reference a load added to one pack; given back by the operation that took it.
struct PackReference {
    std::string name;
    uint64_t generation = 0;
};
using PackReferences = std::vector<PackReference>;

// Loads resource packs with their dependencies, counts references on every pack, hands out load
// operations that callers wait on, pumps downloads and operations once per frame and unloads the packs
// whose count reached zero at the unload step. Each pack comes from the persistent data folder, the app
// package or the resource server, whichever copy's content hash matches the server's
// (AssetBundleFileInfo). Static; the one component only receives the frame's update. Main thread only.
//
// A load adds one reference to the pack and to each of its dependencies; the operation's Unload gives
// back exactly those, loaded or still in flight. An error recorded for a pack stays for the process and
// is reported by every operation for it or for a pack that depends on it; a name without a record
// (or one that is unsafe as a path) records "Invalid asset bundle name".
class AssetBundleManager : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(AssetBundleManager)

public:
    AssetBundleManager() { SetFrameHooks(kUpdate); }

    static const std::optional<std::string>& localDownloadingURL();
    static const std::optional<std::string>& remoteDownloadingURL();
    static const std::optional<std::vector<std::string>>& currentVariants();
    static const std::optional<std::string>& urlVersion();
    static const KestroEngine::Ref<KestroEngine::PackManifest>& curAssetBundleManifest();

    // Creates the "AssetBundleManager" object that survives scene loads (once) and sets both URL prefixes.
    static void Initialize(std::string remoteUrl, std::string localUrl);
    static void SetUrlVersion(std::optional<std::string> version);
    static void SetVariants(std::optional<std::vector<std::string>> variants);
    static void SetManifest(KestroEngine::Ref<KestroEngine::PackManifest> manifest);

    static KestroEngine::Ref<AssetBundleLoadOperation> LoadBundleAsync(std::string assetBundleName);
    // LoadBundleAsync, with every copy it opens from the persistent folder first checked against the
    // recorded hash (on the loader pool); a damaged copy is the pack's error and is marked for re-fetch.
    static KestroEngine::Ref<AssetBundleLoadOperation> LoadCheckedBundleAsync(std::string assetBundleName);
    // `type` is an asset type name ("TextAsset", "Texture2D", "SceneObject", ...); empty takes any.
    static KestroEngine::Ref<AssetBundleLoadAssetOperation> LoadAssetAsync(std::string assetBundleName,
                                                                           std::string assetName,
                                                                           std::string type);
    static KestroEngine::Ref<AssetBundleLoadModelOperation> LoadModelAsync(std::string assetBundleName,
                                                                           std::string modelName,
                                                                           std::string matName);
    // The combination of the key's parts ("model@mat;model;..."); the same key gives back the same
    // operation (the pack name is then not compared) and counts as use.
    static KestroEngine::Ref<AssetBundleLoadCombineOperation> LoadCombineAsync(std::string assetBundleName,
                                                                               std::string combineKey);
    // 0 or less releases every combination; else those without a live copy unused for longer than
    // `obsoleteTime` real seconds.
    static void ReleaseCombineCache(int obsoleteTime);
    static KestroEngine::Ref<AssetBundleLoadOperation> LoadLevelAsync(std::string assetBundleName,
                                                                      std::string levelName, bool isAdditive);
    // Replaces the open scenes at once; throws when no source has the scene.
    static void LoadLevelSync(const std::string& sceneName);
    // The pack manifest from the resource server, cached under `hash`, tested against `crc` and checked
    // against `hash`. Once per process.
    static KestroEngine::Ref<AssetBundleLoadManifestOperation> LoadManifestAsync(
        const KestroEngine::PackHash& hash, uint32_t crc);

    // The loaded pack once it and every dependency are loaded; else null with the recorded error, or
    // with the progress so far.
    static LoadedAssetBundle* GetLoadedAssetBundle(std::string_view assetBundleName,
                                                   std::optional<std::string>& error, float& process);
    // Takes one reference from the pack and from each of its dependencies that are loaded.
    static void UnloadAssetBundle(std::string_view assetBundleName);
    // Releases packs bound to destroyed objects, then unloads every pack whose count is 0 or less.
    static void UnloadUnusedAssets();

    // Throw std::invalid_argument for a file name that is unsafe as a path.
    static KestroEngine::Ref<KestroEngine::LegacyDownload> LoadLocalFileAsync(std::string_view fileName);
    static KestroEngine::Ref<KestroEngine::LegacyDownload> LoadFromCacheOrDownloadAsync(
        std::string_view fileName, const KestroEngine::PackHash& hash, uint32_t crc);

    static std::string GetPersistentDataPath(std::string_view fileName);
    static std::string GetLocalDownloadUrl(std::string_view fileName);
    static std::string GetRemoteDownloadUrl(std::string_view fileName);
    static std::string GetRemoteDownloadUrlRealtime(std::string_view fileName);
    // "Android", "iOS", "Windows" or "OSX"; std::invalid_argument("GetPlatformFolder: " + platform)
    // for any other platform.
    static std::string GetPlatformFolder(std::string_view platform);
    // The app package's pack folder as a URL prefix ending in "/".
    static std::string GetAppDataPath(bool isFileProtocol);

    // For operations and the layers over them (model combining, reference binding): references the pack
    // and its dependencies for the operation, which gives them back with its Unload, and polls it.
    static void StartOperation(const KestroEngine::Ref<AssetBundleLoadOperation>& operation);
    static PackReferences LoadAssetBundleWithDependencies(std::string_view assetBundleName);
    static void ReleaseReferences(const PackReferences& references);
    static void AddProgressingOperation(KestroEngine::Ref<AssetBundleLoadOperation> operation);
    // The variant of the pack that the current variants prefer; the name itself when variants are off.
    static std::string RemapVariantName(std::string_view assetBundleName);

    // Read-only looks for tests and tools.
    static const LoadedAssetBundle* FindLoadedAssetBundle(std::string_view assetBundleName);
    static const DownloadingInfo* FindDownloadingInfo(std::string_view assetBundleName);
    static std::optional<std::string> FindDownloadingError(std::string_view assetBundleName);
    static std::vector<std::string> loadedAssetBundleNames();
    static size_t progressingOperationCount();
    // Tests: forgets every pack, operation and setting and the component.
    static void Reset();

protected:
    void Update() override;
    void OnDestroy() override;
};
