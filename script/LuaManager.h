#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/LuaRef.h"
#include "tools/MonoSingleton.h"

namespace KestroLua {
class LuaState;
}

// Owner of the client's one Lua state. Its creation hook brings the state up (native modules, JSON,
// every script-visible class, the host globals, the bridge's base script); from then on it pumps Lua
// from the frame loop and forwards pause and resume. Lua errors reach the caller as KestroLua::LuaError.
// Main thread only.
class LuaManager : public MonoSingleton<LuaManager> {
    KESTRO_COMPONENT(LuaManager)

public:
    LuaManager();
    ~LuaManager() override;

    // Runs a script file through the installed script reader; the chunk's results.
    std::vector<KestroLua::LuaRef> DoFile(std::string_view name);
    // Compiles and runs a chunk under chunkName with the traceback handler; the chunk's results.
    std::vector<KestroLua::LuaRef> DoString(std::string_view chunk, std::string_view chunkName);
    // Calls the global (dotted) function without arguments; a missing one is only logged.
    void Call(std::string_view name);
    // Calls the global (dotted) function with args; its results, or nullopt (logged) when missing.
    std::optional<std::vector<KestroLua::LuaRef>> CallArgs(std::string_view name,
                                                           std::span<const KestroLua::LuaRef> args);
    // Forgets dead delegates and sweeps destroyed objects from the object table; with systemGC also
    // runs a full Lua collection and releases what it freed.
    void GC(bool systemGC);
    // A registered, not destroyed manager exists and its Lua state is up; never creates one.
    static bool IsValid();
    // The global (dotted) table or function; empty (the miss logged) when there is none.
    KestroLua::LuaTable GetTable(std::string_view name);
    KestroLua::LuaFunction GetFunction(std::string_view name);
    // Logs msg at error level, followed by the current Lua stack trace while a manager is valid.
    static void LogErrorTrace(std::string_view msg);
    // The object table's report.
    std::string Dump();

    // Drops every destroyed engine object from the state's object table; the number dropped.
    static size_t RefreshDestroyKestroObjects(KestroLua::LuaState& state);

    // The Lua state; null before the bring-up has finished and after destruction.
    KestroLua::LuaState* luaState() const noexcept { return m_lua.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    KestroLua::LuaState& state();
    void BringUp();
    // After a failed beat: pops the handler and the message and throws the message as a LuaError.
    [[noreturn]] static void ThrowBeatError(KestroLua::LuaState& lua);
    // Disposes of the state, or, when a script destroyed the host from inside a Lua call, hands it to
    // the main-thread queue so it goes once that call has returned.
    void RetireState();

    std::unique_ptr<KestroLua::LuaState> m_lua;
    // The manager IsValid reports on; cleared by its own destruction hook.
    static inline KestroEngine::Ref<LuaManager> s_host;
};
