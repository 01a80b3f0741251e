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
// Downloaded bytes are unscrambled, checked against the pack's content hash and opened on the loader
// pool; the pump only reads done flags, errors and results.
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

    // A download is done once its bytes are checked and opened too.
    bool isDone() const;
    // The download's error text, a bad hash of its bytes, or for a file load that gave no pack its path;
    // none while running and on success. Starts the check and open of a finished download.
    std::optional<std::string> error();
    float progress() const;
    // The pack once done.
    KestroEngine::Ref<KestroEngine::ResourcePack> assetBundle();
    bool isLocal() const;
    void Dispose();
    std::string ToString() const { return path.value_or("unknown path"); }

private:
    // Hands the finished download's bytes to the loader pool; once.
    void StartOpen();

    KestroEngine::Ref<KestroEngine::ResourcePackLoadOperation> m_open;
    bool m_openFailureSeen = false;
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
