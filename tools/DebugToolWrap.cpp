#include "tools/DebugToolWrap.h"

#include <optional>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineDelegates.h"
#include "tools/DebugTool.h"

using KestroEngine::LogType;

namespace {

using LogWrited = KestroLua::LogCallback;

// The callback DebugTool holds for a script. A Lua error is thrown on, not swallowed: a failing callback
// ends file logging.
struct ScriptLogCallback {
    LogWrited delegate;

    void operator()(const std::string& text, const std::string& stack, LogType type) const {
        for (const LogWrited::Entry& entry : delegate.entries()) {
            if (entry.lua)
                static_cast<const LogWrited::Target&>(*entry.lua).Call(text, stack, type);
            else
                (*entry.cpp)(text, stack, type);
        }
    }
};

// nil when no callback is set.
std::optional<LogWrited> GetCallback() {
    const DebugTool::LogWritedCallback callback = DebugTool::logWritedCallback();
    if (!callback) return std::nullopt;
    if (const auto* script = callback.target<ScriptLogCallback>()) return script->delegate;
    return LogWrited(callback);
}

void SetCallback(LogWrited delegate) {
    if (delegate.empty())
        DebugTool::setLogWritedCallback(nullptr);
    else
        DebugTool::setLogWritedCallback(ScriptLogCallback{std::move(delegate)});
}

}  // namespace

void DebugToolWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<DebugTool>("DebugTool")
        .Static("InitializerCrashReport", &DebugTool::InitializerCrashReport)
        .Static("CrashReportSetUserID", &DebugTool::CrashReportSetUserID)
        .Static("Initializer", &DebugTool::Initializer)
        .Static("ReadCurrentLog", &DebugTool::ReadCurrentLog)
        .Static("FormatObj", [](const KestroEngine::Object* obj) { return DebugTool::FormatObj(obj); })
        .StaticProperty("logWritedCallback", &GetCallback, &SetCallback)
        .StaticProperty("logWritePath", &DebugTool::logWritePath);
}
