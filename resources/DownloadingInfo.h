#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/PackHash.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackOperations.h"
#include "engine/core/Ref.h"
#include "engine/io/LegacyDownload.h"

// A resource pack being read or downloaded for the pack manager: either a download (`www`, from the app
// package or the resource server) or an asynchronous file load (`abReq`, from the persistent data folder).
// Downloaded bytes are checked against the pack's content hash before they become a pack.
class DownloadingInfo {
public:
    KestroEngine::Ref<KestroEngine::LegacyDownload> www;
    KestroEngine::Ref<KestroEngine::ResourcePackLoadOperation> abReq;
    int32_t referencedCount = 1;
    bool unloadAllLoadedObjects = true;
    std::optional<std::string> path;  // the URL or file path used
    // Checked against the MD5 of downloaded bytes; invalid skips the check. With `cacheCrc`, it also names
    // the engine's cache entry, which is dropped when the bytes fail the check.
    KestroEngine::PackHash expectedHash;
    uint32_t cacheCrc = 0;
    // Built-in packs are stored scrambled under the pack key; their bytes are unscrambled before use.
    bool descramble = false;
    // Counts reloads of one name, so a release meant for an earlier load never reaches a later one.
    uint64_t generation = 0;

    DownloadingInfo() = default;
    DownloadingInfo(const DownloadingInfo&) = delete;
    DownloadingInfo& operator=(const DownloadingInfo&) = delete;
    ~DownloadingInfo() { Dispose(); }

    bool isDone() const;
    // The download's error text, a bad hash of its bytes, or for a file load that gave no pack its path;
    // none while running and on success.
    std::optional<std::string> error();
    float progress() const;
    // The pack once done; opened from the downloaded bytes on first use.
    KestroEngine::Ref<KestroEngine::ResourcePack> assetBundle();
    bool isLocal() const;
    void Dispose();
    std::string ToString() const { return path.value_or("unknown path"); }

private:
    // The checked bytes as a pack, or the reason there is none; run once, when the download is done.
    void OpenDownloadedPack();

    bool m_opened = false;
    KestroEngine::Ref<KestroEngine::ResourcePack> m_pack;
    std::optional<std::string> m_openError;
};

// A loaded pack and its reference count, continued from its DownloadingInfo.
class LoadedAssetBundle {
public:
    KestroEngine::Ref<KestroEngine::ResourcePack> assetBundle;
    int32_t referencedCount = 0;
    bool unloadAllLoadedObjects = true;
    uint64_t generation = 0;

    void Unload();
};
