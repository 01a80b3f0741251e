#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/WebTransfer.h"

namespace KestroEngine {

// The transfer thread: one libcurl multi handle driven by one worker, which also reads local files in
// slices so that a large read never stalls the network for long. A large body to be digested is hashed
// on a second thread beside its receive. Completions and progress reach the owners through
// MainThreadQueue::Main(). TLS peers and host names are always verified.
class WebClient {
public:
    WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;
    ~WebClient();

    // The process-wide client, started on first use.
    static const std::shared_ptr<WebClient>& Shared();

    // Thread-safe. After Shutdown the transfer completes at once with an error.
    void Start(std::shared_ptr<WebTransfer> transfer);
    // Thread-safe. A cancelled transfer never completes; its owner reports the abort itself.
    void Cancel(const std::shared_ptr<WebTransfer>& transfer);

    // Stops the worker and joins it. Transfers still running complete with "Web client shut down".
    void Shutdown();

    // PEM bundle of the authorities to trust instead of the system's (private deployments, tests).
    void SetCertificateAuthorityFile(std::string path);

    // Transfers the worker holds right now (started and not yet finished or cancelled).
    size_t activeTransfers() const noexcept { return m_active.load(std::memory_order_acquire); }

private:
    class Worker;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<WebTransfer>> m_toStart;
    std::vector<std::shared_ptr<WebTransfer>> m_toCancel;
    std::string m_caFile;
    bool m_stopping = false;
    std::atomic<size_t> m_active{0};
    std::unique_ptr<Worker> m_worker;
    std::thread m_thread;
};

}  // namespace KestroEngine
