#include "bridge/BridgeLog.h"

#include <mutex>

#include "engine/core/Log.h"

namespace KestroLua {

namespace {
std::mutex g_mutex;
BridgeLog::Sink g_sink;
}  // namespace

void BridgeLog::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void BridgeLog::Write(LogLevel level, std::string_view text) {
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
