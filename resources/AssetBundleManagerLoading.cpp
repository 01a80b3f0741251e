/*
 * Turns a pack name into a running load and answers whether that load is ready. A name is first
 * remapped to the preferred variant, then the pack and its listed dependencies each gain a
 * reference, starting a download where none exists. Each load gets a generation number, which ties
 * a reference to that very load. GetLoadedAssetBundle later reads the same tables, together with
 * the recorded errors and cached dependency lists, to report the pack, an error or progress.
 */
#include <algorithm>
#include <climits>

#include "engine/assets/ResourcePack.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/LegacyDownload.h"
#include "resources/AssetBundleLoadManifestOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleManagerState.h"
#include "startup/AssetBundleFileInfo.h"
#include "tools/BuiltinResEncrypt.h"

using KestroEngine::Ref;

namespace {

constexpr std::string_view kInvalidName = "Invalid asset bundle name";

// The first and second '.'-separated parts of a name.
std::string_view Part(std::string_view name, int index) {
    // For "ui.hd", index 0 gives "ui" and index 1 gives "hd". A name with too few dots gives an
    // empty part.
    for (int i = 0; i < index; ++i) {
        const size_t dot = name.find('.');
        if (dot == std::string_view::npos) return {};
        name.remove_prefix(dot + 1);
    }
    return name.substr(0, name.find('.'));
}

std::unique_ptr<DownloadingInfo> StartLoad(const std::string& name, const AssetBundleFileInfo& record,
                                           bool checkStored) {
    auto info = std::make_unique<DownloadingInfo>();
    // The server's hash decides which copy is current. The stored copy is tried first, so nothing
    // is downloaded when it matches; it is opened directly as a file, while the other two branches
    // go through a download.
    if (record.persistent == record.remote) {
        info->path = AssetBundleManager::GetPersistentDataPath(name);
        info->abReq = checkStored
                          ? KestroEngine::ResourcePack::LoadFromFileAsync(*info->path, record.persistent)
                          : KestroEngine::ResourcePack::LoadFromFileAsync(*info->path);
    } else if (record.local == record.remote) {
        // Built-in packs lie scrambled under their scrambled names when the package has a pack key.
        info->descramble = BuiltinResEncrypt::hasKey();
        info->path = AssetBundleManager::GetLocalDownloadUrl(
            info->descramble ? BuiltinResEncrypt::EncryptPath(name) : name);
        info->expectedHash = record.local;
        info->www = KestroEngine::LegacyDownload::LoadFromCacheOrDownload(*info->path, record.local, 0);
    } else {
        // The manifest's CRC keeps a damaged download out of the engine's cache; the hash check follows.
        const auto& manifest = AssetBundleManager::curAssetBundleManifest();
        info->path = AssetBundleManager::GetRemoteDownloadUrl(name);
        info->expectedHash = record.remote;
        // Zero stands in when no manifest has been set yet.
        info->cacheCrc = manifest ? manifest->GetPackCrc(name) : 0;
        info->www =
            KestroEngine::LegacyDownload::LoadFromCacheOrDownload(*info->path, record.remote, info->cacheCrc);
    }
    return info;
}

}  // namespace

namespace AssetBundleManagerSteps {

// Takes one reference on a single pack, without its dependencies, and returns the generation it
// belongs to. A loaded pack is preferred, then one in flight, and only then is a new load started.
std::optional<uint64_t> LoadAssetBundleInternal(const std::string& name) {
    AssetBundleManagerState& s = ManagerState();
    if (LoadedAssetBundle* loaded = s.FindLoaded(name)) {
        ++loaded->referencedCount;
        return loaded->generation;
    }
    if (DownloadingInfo* inFlight = s.FindDownloading(name)) {
        ++inFlight->referencedCount;
        return inFlight->generation;
    }
    // An unknown name, or one that would climb out of the pack folders, fails its callers at once.
    const AssetBundleFileInfo* record = nullptr;
    if (KestroEngine::PackManifest::IsSafePackName(name))
        record = AssetBundleFileInfo::GetFileInfo(name);
    else
        KestroEngine::Log::Error(std::string(kInvalidName) + ": " + name);
    // StartLoad picks a copy by comparing hashes with the remote one, so it needs a valid remote
    // hash to choose by.
    if (record && !record->remote.isValid()) {
        KestroEngine::Log::Error(std::string(kInvalidName) + ": " + name + " is not in the manifest");
        record = nullptr;
    }
    if (!record) {
        // The recorded text is what waiting operations will report. The empty return tells the
        // caller that no reference was taken, so there is none to give back.
        s.RecordError(name, std::string(kInvalidName));
        return std::nullopt;
    }
    std::unique_ptr<DownloadingInfo> info = StartLoad(name, *record, s.checkStoredCopies);
    // Numbers are not reused while the state lives. If a pack loaded as 3 is unloaded and loaded
    // again as 7, a leftover reference with 3 no longer matches and cannot lower the new count.
    info->generation = s.nextGeneration++;
    // Read now, because info is moved into the table on the next line.
    const uint64_t generation = info->generation;
    s.downloading.emplace(name, std::move(info));
    // The pump walks this key list, not the table, so an entry without its key would never finish.
    s.downloadingKeys.push_back(name);
    return generation;
}

void LoadDependenciesInternal(const std::string& name, PackReferences& references) {
    AssetBundleManagerState& s = ManagerState();
    auto it = s.dependencies.find(name);
    if (it == s.dependencies.end()) {
        // Asked of the manifest once per name; without a manifest nothing is cached yet.
        if (!s.manifest) return;
        // The list is taken as complete: the loop below does not look up the dependencies of a
        // dependency.
        std::vector<std::string> list = s.manifest->GetAllDependencies(name);
        if (s.currentVariants)
            for (std::string& dependency : list) dependency = RemapVariantName(dependency);
        // Stored after remapping, so the readiness check and UnloadAssetBundle look for the same
        // names that are loaded here.
        it = s.dependencies.emplace(name, std::move(list)).first;
    }
    // Works on a copy, so the walk does not rely on the cached entry while loads change the
    // manager's state.
    const std::vector<std::string> list = it->second;
    for (const std::string& dependency : list)
        if (auto generation = LoadAssetBundleInternal(dependency))
            references.push_back({dependency, *generation});
}

// Picks, among packs with the same first name part, the one whose second part comes earliest in
// the current variants. With variants "hd", "sd" and packs "ui.sd", "ui.hd", asking for "ui.sd"
// finds positions 1 and 0 and returns "ui.hd". A name the manifest does not list as a variant pack
// comes back unchanged.
std::string RemapVariantName(const std::string& name) {
    AssetBundleManagerState& s = ManagerState();
    if (!s.currentVariants || !s.manifest) return name;
    const std::vector<std::string> variantPacks = s.manifest->GetAllPackNamesWithVariant();
    if (std::find(variantPacks.begin(), variantPacks.end(), name) == variantPacks.end()) return name;
    const std::string_view base = Part(name, 0);
    const std::vector<std::string>& variants = *s.currentVariants;
    int best = INT_MAX;
    const std::string* bestPack = nullptr;
    for (const std::string& pack : variantPacks) {
        if (Part(pack, 0) != base) continue;
        const auto found = std::find(variants.begin(), variants.end(), Part(pack, 1));
        const int position = found == variants.end() ? -1 : static_cast<int>(found - variants.begin());
        // The strict comparison keeps the first pack listed when two share a position.
        if (position != -1 && position < best) {
            best = position;
            bestPack = &pack;
        }
    }
    // bestPack points into the local list, so the name is copied out before that list goes away.
    return bestPack ? *bestPack : name;
}

}  // namespace AssetBundleManagerSteps

PackReferences AssetBundleManager::LoadAssetBundleWithDependencies(std::string_view assetBundleName) {
    const std::string name = RemapVariantName(assetBundleName);
    PackReferences references;
    // Only references really taken are returned, so the result can be passed to ReleaseReferences
    // as it is. Dependencies are requested even when the pack itself could not start.
    if (auto generation = AssetBundleManagerSteps::LoadAssetBundleInternal(name))
        references.push_back({name, *generation});
    AssetBundleManagerSteps::LoadDependenciesInternal(name, references);
    return references;
}

std::string AssetBundleManager::RemapVariantName(std::string_view assetBundleName) {
    return AssetBundleManagerSteps::RemapVariantName(std::string(assetBundleName));
}

Ref<AssetBundleLoadManifestOperation> AssetBundleManager::LoadManifestAsync(
    const KestroEngine::PackHash& hash, uint32_t crc) {
    AssetBundleManagerState& s = ManagerState();
    // The manifest's pack is named after the platform folder. It is fetched straight from the
    // server with the caller's hash, without a file record.
    const std::string name = GetPlatformFolder(KestroEngine::Application::platform());
    auto info = std::make_unique<DownloadingInfo>();
    info->path = GetRemoteDownloadUrl(name);
    info->unloadAllLoadedObjects = false;  // the manifest outlives its pack
    info->expectedHash = hash;
    info->cacheCrc = crc;
    info->www = KestroEngine::LegacyDownload::LoadFromCacheOrDownload(*info->path, hash, crc);
    info->generation = s.nextGeneration++;
    const uint64_t generation = info->generation;
    // Registered without looking: once per process, so at most a stale entry is replaced.
    if (s.downloading.insert_or_assign(name, std::move(info)).second) s.downloadingKeys.push_back(name);

    // Queued directly and not through StartOperation, which would request the pack a second time
    // by way of the file records.
    auto operation = KestroEngine::MakeRef<AssetBundleLoadManifestOperation>(
        name, "AssetBundleManifest", std::string(KestroEngine::PackManifest::kTypeName));
    // The pack's one reference is the operation's to give back.
    operation->m_references = {{name, generation}};
    AddProgressingOperation(operation);
    return operation;
}

LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(std::string_view assetBundleName,
                                                            std::optional<std::string>& error,
                                                            float& process) {
    AssetBundleManagerState& s = ManagerState();
    process = 0.0f;
    // A recorded error wins even if the pack is loaded. A null result without an error means the
    // pack is not ready, or was not requested.
    if (const std::string* recorded = s.FindError(assetBundleName)) {
        error = *recorded;
        return nullptr;
    }
    error.reset();
    LoadedAssetBundle* loaded = s.FindLoaded(assetBundleName);
    if (!loaded) {
        if (const DownloadingInfo* inFlight = s.FindDownloading(assetBundleName))
            process = inFlight->progress();
        return nullptr;
    }
    const auto it = s.dependencies.find(assetBundleName);
    // No cached list counts as no dependencies, as when the pack was loaded before a manifest was
    // set.
    if (it == s.dependencies.end() || it->second.empty()) {
        process = 1.0f;
        return loaded;
    }
    size_t ready = 0;
    for (const std::string& dependency : it->second) {
        // One failed dependency fails the whole pack; the first in list order supplies the text.
        if (const std::string* recorded = s.FindError(dependency)) {
            error = *recorded;
            return nullptr;
        }
        if (s.FindLoaded(dependency)) ++ready;
    }
    // Once the pack itself is loaded, progress counts its dependencies only: 3 of 4 gives 0.75 and
    // still null, 4 of 4 gives 1 and the pack. The empty list was handled above, so the divisor is
    // not zero.
    process = static_cast<float>(ready) / static_cast<float>(it->second.size());
    return ready == it->second.size() ? loaded : nullptr;
}
