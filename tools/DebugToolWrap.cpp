#include "tools/DebugToolWrap.h"

#include <optional>

#include "bridge/Bridge.h"
#include "bridge/ObjectProperties.h"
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

// The object's fields (DebugTool::FormatObj), then every readable property the binding knows of its
// class that the fields did not list already.
int FormatObj(lua_State* L) {
    if (lua_gettop(L) != 1) throw KestroLua::ArgCountError(1, 1, lua_gettop(L));
    const KestroEngine::Object* obj = KestroLua::Check<KestroEngine::Object*>(L, 1);
    std::string out = DebugTool::FormatObj(obj);
    if (obj) {
        for (auto& [name, text] : KestroLua::ReadableProperties(L, 1)) {
            if (out.find("\n" + name + " = ") != std::string::npos) continue;
            out += "\n" + name + " = " + text;
        }
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

}  // namespace

void DebugToolWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<DebugTool>("DebugTool")
        .Static<&DebugTool::InitializerCrashReport>("InitializerCrashReport")
        .Static<&DebugTool::CrashReportSetUserID>("CrashReportSetUserID")
        .Static<&DebugTool::Initializer>("Initializer")
        .Static<&DebugTool::ReadCurrentLog>("ReadCurrentLog")
        .RawStatic("FormatObj", &FormatObj)
        .StaticProperty("logWritedCallback", &GetCallback, &SetCallback)
        // nil until file logging has been set up with a folder to write to.
        .StaticProperty("logWritePath", [] {
            std::string path = DebugTool::logWritePath();
            return path.empty() ? std::nullopt : std::optional(std::move(path));
        });
}
