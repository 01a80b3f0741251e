/*
 * Runs the shared I/O context on a fixed set of threads, created with the pool on the first call.
 * Handlers given to the context run on any of these threads, possibly at the same time.
 */
#include "engine/net/SocketWorkers.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace KestroEngine {

namespace {

class Pool {
public:
    // The guard keeps run() from returning while no operation is pending, which would end the
    // workers.
    Pool() : m_guard(asio::make_work_guard(m_context)) {
        for (int i = 0; i < SocketWorkers::kThreadCount; ++i) m_threads.emplace_back([this] { Work(); });
    }
    ~Pool() { Stop(); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    asio::io_context& context() noexcept { return m_context; }

    // Must not be called from a worker, which would join itself. A second call, as from the
    // destructor after Shutdown, finds nothing left to join.
    void Stop() {
        m_guard.reset();
        m_context.stop();
        for (std::thread& t : m_threads)
            if (t.joinable()) t.join();
    }

private:
    void Work() {
        // A completion that throws must not end the worker: log it and go on.
        for (;;) {
            try {
                m_context.run();
                return;
            } catch (const std::exception& e) {
                Log::Error(std::string("Socket completion failed: ") + e.what());
            } catch (...) {
                Log::Error("Socket completion failed");
            }
        }
    }

    // Declared first so that it outlives the guard and threads that use it.
    asio::io_context m_context;
    asio::executor_work_guard<asio::io_context::executor_type> m_guard;
    std::vector<std::thread> m_threads;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

asio::io_context& SocketWorkers::Context() {
    return ThePool().context();
}

void SocketWorkers::Shutdown() {
    ThePool().Stop();
}

}  // namespace KestroEngine
