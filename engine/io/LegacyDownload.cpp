/*
 * Turns one address into a whole-body transfer that a WebClient worker runs, and completes the
 * download on the main thread. Fetch and ReadCacheEntry build a WebTransfer with a check for the
 * worker, Run hands it to the client, and OnTransferDone receives the result. A failed cache read
 * goes round once more through Fetch; other outcomes go to Finish, which completes the operation.
 * m_transfer is set while a transfer is pending, and its callbacks hold a raw pointer to the
 * download, so they must be cleared before the download goes away.
 */
#include "engine/io/LegacyDownload.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/assets/ResourcePack.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/PackCache.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"
#include "engine/io/WebTransfer.h"

namespace KestroEngine {

namespace {

// The longest text is 45 characters (23 + 8 + 6 + 8) plus the terminator, so 64 bytes hold it.
std::string CrcMismatch(uint32_t expected, uint32_t actual) {
    char text[64];
    std::snprintf(text, sizeof text, "CRC mismatch: expected %08x, got %08x", expected, actual);
    return text;
}

// Worker side of every fetch: HTTP failures become errors, the CRC is checked, good network bytes are cached.
std::function<void(WebTransfer&)> CheckAndStore(uint32_t crc, std::string cacheEntry) {
    // The lambda owns its values and does not capture the download, which may be destroyed on the
    // main thread while the worker is still running this.
    return [crc, cacheEntry = std::move(cacheEntry)](WebTransfer& t) {
        // Tested first so that the body of an error page is neither compared with the CRC nor
        // stored: a 404 with crc 0 would otherwise end up in the cache as the pack.
        if (t.spec.source == WebTransfer::Source::Network && t.responseCode >= 400) {
            t.error = t.StatusText();
            return;
        }
        // A crc of 0 means the caller expects none. With digestBody the worker already has the CRC
        // from the arriving bytes, so the body is not read a second time.
        if (crc != 0) {
            const uint32_t actual = t.spec.digestBody ? t.bodyCrc : PackCache::Crc32(t.data);
            if (actual != crc) {
                t.error = CrcMismatch(crc, actual);
                return;
            }
        }
        // Start and local addresses pass an empty entry and stop here. Storing comes after the CRC
        // test, so a mismatching body does not reach the cache.
        if (cacheEntry.empty()) return;
        // A cache that cannot be written costs a later download, not this one.
        if (std::string error = PackCache::Store(cacheEntry, t.data); !error.empty())
            Log::Warning("pack cache: " + error);
    };
}

}  // namespace

LegacyDownload::LegacyDownload(std::string url) : m_url(std::move(url)) {}

// A completion may already be queued on the main thread, and its callbacks would use this object.
// Clearing them comes before Cancel, which only stops the worker's side.
LegacyDownload::~LegacyDownload() {
    if (!m_transfer) return;
    m_transfer->onComplete = nullptr;
    m_transfer->onProgress = nullptr;
    if (m_client) m_client->Cancel(m_transfer);
}

Ref<LegacyDownload> LegacyDownload::Start(std::string url, std::shared_ptr<WebClient> client) {
    auto download = MakeRef<LegacyDownload>(std::move(url));
    download->m_client = client ? std::move(client) : WebClient::Shared();
    // CRC 0 and no cache entry: the plain form neither checks nor stores the body.
    download->Fetch(DownloadAddress::Resolve(download->m_url), 0, {});
    return download;
}

Ref<LegacyDownload> LegacyDownload::LoadFromCacheOrDownload(std::string url, const PackHash& hash,
                                                            uint32_t crc) {
    return LoadFromCacheOrDownload(std::move(url), hash, crc, PackCache::Shared());
}

Ref<LegacyDownload> LegacyDownload::LoadFromCacheOrDownload(std::string url, const PackHash& hash,
                                                            uint32_t crc, PackCache& cache,
                                                            std::shared_ptr<WebClient> client) {
    auto download = MakeRef<LegacyDownload>(std::move(url));
    download->m_client = client ? std::move(client) : WebClient::Shared();
    // A cached download is a pack: its hash comes with the bytes, so opening it hashes nothing again.
    download->m_digest = true;
    DownloadAddress address = DownloadAddress::Resolve(download->m_url);
    // Failing through the queue rather than here lets the caller attach its handlers to the
    // returned handle first.
    if (!hash.isValid()) {
        download->FailLater("invalid pack hash for " + download->m_url);
    } else if (address.kind != DownloadAddress::Kind::Network) {
        // An Invalid address also takes this branch; Fetch turns it into a delayed failure with
        // the address's own error text.
        download->Fetch(address, crc, {});
    } else {
        std::string entry = cache.EntryPath(download->m_url, hash, crc);
        // With the error_code overload, an entry that cannot be examined counts as absent and is
        // downloaded instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(entry, ec))
            download->ReadCacheEntry(std::move(address), crc, std::move(entry));
        else
            download->Fetch(address, crc, std::move(entry));
    }
    return download;
}

bool LegacyDownload::ClearCache(std::string* error) {
    return PackCache::Shared().ClearCache(error);
}

void LegacyDownload::Fetch(const DownloadAddress& address, uint32_t crc, std::string cacheEntry) {
    Fetch(address, crc, std::move(cacheEntry), m_digest);
}

void LegacyDownload::Fetch(const DownloadAddress& address, uint32_t crc, std::string cacheEntry,
                           bool digest) {
    if (address.kind == DownloadAddress::Kind::Invalid) {
        FailLater(address.error);
        return;
    }
    auto transfer = std::make_shared<WebTransfer>();
    if (address.kind == DownloadAddress::Kind::Network) {
        transfer->spec.source = WebTransfer::Source::Network;
        transfer->spec.url = address.location;
    } else {
        transfer->spec.source = WebTransfer::Source::LocalFile;
        transfer->spec.path = address.location;
    }
    transfer->spec.digestBody = digest;
    transfer->finishOnWorker = CheckAndStore(crc, std::move(cacheEntry));
    Run(std::move(transfer), Stage::Fetch);
}

// The network address, CRC and entry path are kept in members so that OnTransferDone can repeat
// the request as a download. The worker's lambda gets its own copies and so shares no member with
// the main thread.
void LegacyDownload::ReadCacheEntry(DownloadAddress network, uint32_t crc, std::string cacheEntry) {
    m_network = std::move(network);
    m_crc = crc;
    m_cacheEntry = cacheEntry;
    auto transfer = std::make_shared<WebTransfer>();
    transfer->spec.source = WebTransfer::Source::LocalFile;
    transfer->spec.path = cacheEntry;
    transfer->spec.digestBody = true;
    transfer->finishOnWorker = [crc, cacheEntry](WebTransfer& t) {
        // Without an expected CRC the entry is accepted as it was read.
        if (crc == 0) return;
        if (const uint32_t actual = t.bodyCrc; actual != crc) {
            std::error_code ec;
            // The bad file is removed before the error is set; the error then makes OnTransferDone
            // download the pack and store it again under the same path.
            std::filesystem::remove(cacheEntry, ec);
            t.error = "corrupt cache entry " + cacheEntry + ": " + CrcMismatch(crc, actual);
        }
    };
    Run(std::move(transfer), Stage::CacheRead);
}

// Uses a transfer that is not given to the client, just posted to the main queue, so an early
// failure ends along the same path as a real one. The stage is Fetch because CacheRead would send
// the failure back to the network. Keeping it in m_transfer lets the destructor detach it.
void LegacyDownload::FailLater(std::string error) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->transportFailed = true;
    transfer->error = std::move(error);
    m_stage = Stage::Fetch;
    m_transfer = transfer;
    transfer->onComplete = [this](WebTransfer& t) { OnTransferDone(t); };
    MainThreadQueue::Main().Post([transfer] { transfer->DeliverCompletion(); });
}

// Stage, m_transfer and callbacks are in place before Start, because from then on the worker
// thread uses the transfer too.
void LegacyDownload::Run(std::shared_ptr<WebTransfer> transfer, Stage stage) {
    m_stage = stage;
    m_transfer = transfer;
    transfer->onComplete = [this](WebTransfer& t) { OnTransferDone(t); };
    transfer->onProgress = [this](WebTransfer& t) {
        // A total of 0 means the length is not known, and progress stays where it was. 512 of 1024
        // bytes gives 0.5; the clamp holds the result at 1 if more arrives than announced.
        const uint64_t total = t.downloadTotal.load();
        if (total > 0) SetProgress(std::min(1.0f, float(double(t.downloadedBytes.load()) / double(total))));
    };
    m_client->Start(std::move(transfer));
}

void LegacyDownload::OnTransferDone(WebTransfer& transfer) {
    const bool failed = transfer.transportFailed || !transfer.error.empty();
    // Fetch replaces m_transfer and sets the stage to Fetch, so a second failure is final and
    // there is at most one fallback. The operation stays pending meanwhile. `transfer` remains
    // valid because the queued delivery holds its own reference.
    if (m_stage == Stage::CacheRead && failed) {
        // The entry went away or was corrupt: fetch it again, and cache the good copy.
        Fetch(m_network, m_crc, m_cacheEntry);
        return;
    }
    m_fromCache = m_stage == Stage::CacheRead;
    m_responseCode = transfer.responseCode;
    m_downloaded = transfer.downloadedBytes.load();
    // After a failure bytes() stays empty, even if part of the body had arrived.
    if (!failed) {
        m_data = std::move(transfer.data);
        if (transfer.spec.digestBody) m_contentHash = transfer.bodyHash;
    }
    Finish(std::move(transfer.error));
}

// The transfer is released before Complete, so handlers already see the finished state:
// bytesDownloaded() then answers from m_downloaded, which OnTransferDone has set.
void LegacyDownload::Finish(std::string error) {
    m_transfer.reset();
    m_stage = Stage::Idle;
    // Completion handlers may drop the last handle to this download.
    Ref<LegacyDownload> keepSelf = refCount() > 0 ? Ref<LegacyDownload>(this) : nullptr;
    Complete(std::move(error));
}

std::string LegacyDownload::text() const {
    return BodyText(m_data);
}

// While a transfer is pending this reads the atomic counter the worker updates.
uint64_t LegacyDownload::bytesDownloaded() const noexcept {
    if (m_transfer) return m_transfer->downloadedBytes.load();
    return m_downloaded;
}

Ref<ResourcePack> LegacyDownload::pack() {
    if (m_packTried || !isDone()) return m_pack;
    m_packTried = true;
    if (!error().empty()) {
        m_packError = error();
        return nullptr;
    }
    // The pack keeps its own copy: text() and bytes() stay usable, as they were.
    m_pack = ResourcePack::LoadFromMemory(m_data, m_url.substr(0, m_url.find('?')), &m_packError);
    return m_pack;
}

std::vector<uint8_t> LegacyDownload::TakeBytes() {
    // The hash described the bytes now leaving, and marking the pack as tried keeps a later pack()
    // from parsing the emptied buffer.
    m_contentHash = {};
    m_packTried = true;
    return std::exchange(m_data, {});
}

void LegacyDownload::Dispose() {
    // Callbacks are cleared before Cancel so that a completion already queued cannot finish the
    // operation a second time.
    if (m_transfer && !isDone()) {
        m_transfer->onComplete = nullptr;
        m_transfer->onProgress = nullptr;
        if (m_client) m_client->Cancel(m_transfer);
        Finish("Request aborted");
    }
    m_data.clear();
    // clear() alone keeps the capacity; this asks the vector to give the memory back.
    m_data.shrink_to_fit();
    m_pack = nullptr;
}

}  // namespace KestroEngine
