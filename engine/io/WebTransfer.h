#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// One fetch handed to the WebClient's worker: what to fetch, the live counters, and the results.
//
// Threads: the owner fills `spec` and the hooks on the main thread before starting. The worker then writes
// the result fields; the owner reads them only once `onComplete` runs on the main thread. `onComplete` and
// `onProgress` are read and cleared on the main thread only, so an owner that dies clears them and any
// completion still queued for it does nothing.
class WebTransfer {
public:
    enum class Source { Network, LocalFile };

    struct Spec {
        Source source = Source::Network;
        std::string url;   // Network: an http or https address
        std::string path;  // LocalFile: a file path
        std::string method = "GET";
        std::vector<std::string> headers;  // "Name: value" lines
        std::optional<std::vector<uint8_t>> body;
        long timeoutSeconds = 0;  // 0: none
        long redirectLimit = 32;  // 0: redirects are answers
        // The worker hashes the body (MD5 and CRC32) as it arrives, so nobody reads it a second time.
        bool digestBody = false;
    };

    Spec spec;

    // Worker thread, after a transfer that ended without a transport error: may check the body, set
    // `error`, or make `product`. Must not touch main-thread state.
    std::function<void(WebTransfer&)> finishOnWorker;
    // Main thread.
    std::function<void(WebTransfer&)> onComplete;
    std::function<void(WebTransfer&)> onProgress;

    // Results, final once `onComplete` runs.
    int64_t responseCode = 0;
    std::string statusLine;  // "HTTP/1.1 404 Not Found"
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::vector<uint8_t> data;
    std::string error;  // transport error text (or a worker-side check); empty on success
    bool transportFailed = false;
    Ref<Object> product;  // made by finishOnWorker (a decoded texture)
    // With spec.digestBody, set before finishOnWorker runs.
    PackHash bodyHash;
    uint32_t bodyCrc = 0;

    // Live counters, readable from any thread.
    std::atomic<uint64_t> downloadedBytes{0};
    std::atomic<uint64_t> downloadTotal{0};  // 0: not known
    std::atomic<uint64_t> uploadedBytes{0};
    std::atomic<uint64_t> uploadTotal{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> progressQueued{false};

    // "404 Not Found" out of the status line, or "HTTP error 404" without one.
    std::string StatusText() const;
    // Values of a response header, case-insensitive, joined by ", "; nullopt when absent.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    void DeliverCompletion() {
        onProgress = nullptr;
        if (auto handler = std::exchange(onComplete, nullptr)) handler(*this);
    }
    void DeliverProgress() {
        progressQueued.store(false, std::memory_order_release);
        if (onProgress) onProgress(*this);
    }
};

}  // namespace KestroEngine
