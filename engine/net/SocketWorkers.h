#pragma once

namespace asio {
class io_context;
}

namespace KestroEngine {

// The process-wide pool that completes socket operations: one I/O context run by a couple of worker
// threads, started on first use and joined at exit.
class SocketWorkers {
public:
    static constexpr int kThreadCount = 2;
    static asio::io_context& Context();
    // Stops the context and joins the workers; completions not yet run never run. Used at quit.
    static void Shutdown();
};

}  // namespace KestroEngine
