#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace KestroLua {

enum class LogLevel { Info, Warning, Error };

// Where the bridge reports what it cannot hand back to a caller: Lua errors inside delegate targets,
// failed coroutines, lookups of missing globals. Goes to the engine log unless a sink is set.
// Information lines (timings, notes) go out only while the logger is switched on; warnings and
// errors always do, as they report faults.
class BridgeLog {
public:
    // Off by default.
    static bool enabled() noexcept;
    static void setEnabled(bool on) noexcept;
    // Whether lines that scripts write carry the Lua stack trace (off by default).
    static bool useTraceback() noexcept;
    static void setUseTraceback(bool on) noexcept;

    using Sink = std::function<void(LogLevel, const std::string&)>;

    // An empty sink restores the engine log.
    static void SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
};

}  // namespace KestroLua
