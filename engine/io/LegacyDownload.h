#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/io/DownloadAddress.h"

namespace KestroEngine {

class PackCache;
class ResourcePack;
class WebClient;
class WebTransfer;

// The old-style download: one address (http, https, file, jar or a plain path) read whole into memory,
// done on the main thread. Unlike WebRequest, an HTTP answer of 400 or more is an error ("404 Not Found").
//
// The cached form keeps network downloads in a PackCache keyed by (address file name, hash, CRC): a second
// fetch of the same key is read from the cache. A CRC other than 0 is checked on every use, cached or
// downloaded; a download that fails it is an error and is not cached, a cache entry that fails it is
// removed and fetched again. Local addresses are read directly and never copied into the cache.
class LegacyDownload : public AsyncOperation {
public:
    explicit LegacyDownload(std::string url);
    ~LegacyDownload() override;

    // `client` defaults to WebClient::Shared().
    static Ref<LegacyDownload> Start(std::string url, std::shared_ptr<WebClient> client = nullptr);
    // `cache` defaults to PackCache::Shared().
    static Ref<LegacyDownload> LoadFromCacheOrDownload(std::string url, const PackHash& hash, uint32_t crc);
    static Ref<LegacyDownload> LoadFromCacheOrDownload(std::string url, const PackHash& hash, uint32_t crc,
                                                       PackCache& cache,
                                                       std::shared_ptr<WebClient> client = nullptr);
    // Empties PackCache::Shared().
    static bool ClearCache(std::string* error = nullptr);

    const std::string& url() const noexcept { return m_url; }
    // Empty until done and after Dispose.
    const std::vector<uint8_t>& bytes() const noexcept { return m_data; }
    // The bytes as text, without a UTF-8 byte-order mark.
    std::string text() const;
    uint64_t bytesDownloaded() const noexcept;
    // The HTTP status of a network download; 0 for files and before an answer.
    int64_t responseCode() const noexcept { return m_responseCode; }
    // True when a cached download was served from the cache.
    bool fromCache() const noexcept { return m_fromCache; }
    // The MD5 of the bytes, computed while they arrived; only for cached downloads (else invalid).
    const PackHash& contentHash() const noexcept { return m_contentHash; }
    // Hands the bytes over without a copy; bytes(), text() and pack() are empty afterwards.
    std::vector<uint8_t> TakeBytes();

    // The bytes opened as a resource pack, made on first use and kept; null (with packError) when the
    // download failed or the bytes are not a pack.
    Ref<ResourcePack> pack();
    const std::string& packError() const noexcept { return m_packError; }

    // Stops a download in flight (done with "Request aborted") and frees the bytes.
    void Dispose();

    std::string_view typeName() const noexcept override { return "LegacyDownload"; }

private:
    enum class Stage { Idle, Fetch, CacheRead };

    void Fetch(const DownloadAddress& address, uint32_t crc, std::string cacheEntry);
    void Fetch(const DownloadAddress& address, uint32_t crc, std::string cacheEntry, bool digest);
    void ReadCacheEntry(DownloadAddress network, uint32_t crc, std::string cacheEntry);
    void FailLater(std::string error);
    void Run(std::shared_ptr<WebTransfer> transfer, Stage stage);
    void OnTransferDone(WebTransfer& transfer);
    void Finish(std::string error);

    std::string m_url;
    std::shared_ptr<WebClient> m_client;
    std::shared_ptr<WebTransfer> m_transfer;
    Stage m_stage = Stage::Idle;
    // A cache read that fails falls back to this download.
    DownloadAddress m_network;
    uint32_t m_crc = 0;
    std::string m_cacheEntry;

    std::vector<uint8_t> m_data;
    Ref<ResourcePack> m_pack;
    std::string m_packError;
    bool m_packTried = false;
    int64_t m_responseCode = 0;
    uint64_t m_downloaded = 0;
    bool m_fromCache = false;
    bool m_digest = false;
    PackHash m_contentHash;
};

}  // namespace KestroEngine
