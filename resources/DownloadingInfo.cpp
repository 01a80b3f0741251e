/*
 * Tracks one pack on its way in, either as a download (www) whose bytes are then opened from
 * memory, or as a direct pack request (abReq). A download passes through two stages, and it is
 * error() that moves it from the first to the second by calling StartOpen. With neither source
 * set, it reports itself done, with an error and no pack.
 */
#include "resources/DownloadingInfo.h"

#include <filesystem>

#include "engine/assets/ResourcePack.h"
#include "engine/core/Log.h"
#include "engine/io/PackCache.h"
#include "net/Http.h"
#include "tools/BuiltinResEncrypt.h"

using KestroEngine::Ref;
using KestroEngine::ResourcePack;

bool DownloadingInfo::isDone() const {
    // Finished bytes are not enough: the pack must have been opened too. Since error() starts that
    // step, a caller has to keep calling error() or a successful download never becomes done.
    if (www) return www->isDone() && (!www->error().empty() || (m_open && m_open->isDone()));
    if (abReq) return abReq->isDone();
    return true;
}

std::optional<std::string> DownloadingInfo::error() {
    if (www) {
        if (auto failed = GameNet::Http::GetKestroWWWError(*www)) return failed;
        if (!www->isDone()) return std::nullopt;
        if (!m_open) StartOpen();
        if (!m_open->isDone() || m_open->pack()) return std::nullopt;
        // error() may be called repeatedly; the flag limits the removal to the first time the
        // failure is seen.
        if (!m_openFailureSeen) {
            m_openFailureSeen = true;
            // The engine cached these bytes under the expected hash; they must not be served again.
            if (www->url().starts_with("http") && expectedHash.isValid()) {
                // With an error code, a failed removal does not throw.
                std::error_code ec;
                std::filesystem::remove(
                    KestroEngine::PackCache::Shared().EntryPath(www->url(), expectedHash, cacheCrc), ec);
            }
        }
        // Bytes that fail the check are the pack's error; bytes that are no pack leave the pump to record
        // that the pack could not be created.
        const std::string& why = m_open->error();
        // Only these two beginnings are reported from here; any other open failure returns no
        // error, and assetBundle() stays null.
        if (why.starts_with("Invalid bundle file") || why.starts_with("cannot unscramble")) return why;
        return std::nullopt;
    }
    if (abReq) {
        if (abReq->isDone() && !abReq->pack()) return ToString();
        return std::nullopt;
    }
    return "unknow";
}

float DownloadingInfo::progress() const {
    if (www) return www->progress();
    if (abReq) return abReq->progress();
    return 1.0f;
}

Ref<ResourcePack> DownloadingInfo::assetBundle() {
    if (www) return m_open && m_open->isDone() ? m_open->pack() : nullptr;
    if (abReq) return abReq->pack();
    return nullptr;
}

bool DownloadingInfo::isLocal() const {
    // The prefix covers "https" as well. A direct request always counts as local.
    if (www) return !www->url().starts_with("http");
    return static_cast<bool>(abReq);
}

void DownloadingInfo::Dispose() {
    if (www) www->Dispose();
}

void DownloadingInfo::StartOpen() {
    // Collects what the opener needs: the unscramble step if wanted, the expected hash, and the
    // hash the download already has. All of it is set before the bytes are handed over.
    ResourcePack::MemoryCheck check;
    if (descramble)
        check.unscramble = [](std::span<uint8_t> bytes) { BuiltinResEncrypt::DecryptBytes(bytes); };
    check.expected = expectedHash;
    check.known = www->contentHash();
    m_open = ResourcePack::LoadFromMemoryAsync(www->TakeBytes(), GameNet::Http::LoggedUrl(www->url()),
                                               std::move(check));
}

void LoadedAssetBundle::Unload() {
    // Does nothing when no pack is held; the flag is passed on to the pack's own unload.
    if (assetBundle) assetBundle->Unload(unloadAllLoadedObjects);
}
