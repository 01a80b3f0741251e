#include "bridge/BridgeLog.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"

namespace KestroLua {

namespace {
std::mutex g_mutex;
BridgeLog::Sink g_sink;
std::atomic<bool> g_enabled{false};
std::atomic<bool> g_useTraceback{false};
}  // namespace

bool BridgeLog::enabled() noexcept {
    return g_enabled;
}

void BridgeLog::setEnabled(bool on) noexcept {
    g_enabled = on;
}

bool BridgeLog::useTraceback() noexcept {
    return g_useTraceback;
}

void BridgeLog::setUseTraceback(bool on) noexcept {
    g_useTraceback = on;
}

void BridgeLog::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void BridgeLog::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info && !g_enabled) return;
    Sink sink;
    {
        std::lock_guard lock(g_mutex);
        sink = g_sink;
    }
    if (sink) return sink(level, std::string(text));
    switch (level) {
        case LogLevel::Info:
            return KestroEngine::Log::Info(text);
        case LogLevel::Warning:
            return KestroEngine::Log::Warning(text);
        case LogLevel::Error:
            return KestroEngine::Log::Error(text);
    }
}

}  // namespace KestroLua
