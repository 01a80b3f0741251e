/*
 * Creates the process's one Lua state when the component wakes, drives it from the frame hooks and
 * retires it on destruction. Bring-up picks the script reader, builds the state, registers the
 * host's classes and globals, and only then starts it. m_lua is filled last, so until then state()
 * throws and IsValid is false. Calls by name go through state(), while the frame hooks simply
 * return when there is no state. The static functions find the running manager through s_host.
 */
#include "script/LuaManager.h"

#include <algorithm>
#include <filesystem>
#include <typeinfo>

#include "bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "script/LuaBinder.h"
#include "script/LuaConst.h"
#include "script/LuaFileLoader.h"
#include "script/LuaManagerWrap.h"

using KestroLua::LuaError;
using KestroLua::LuaFunction;
using KestroLua::LuaRef;
using KestroLua::LuaState;

// The field callback is empty, so this component declares no serialized fields.
KESTRO_DEFINE_TYPE(LuaManager, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

namespace {

constexpr std::string_view kDebuggerHost = "localhost";

void WarnSocketMissing() {
    KestroLua::BridgeLog::Warning(
        "LuaSocket is not part of this build: socket.core and mime.core are not registered");
}

void StartZbsDebugger(LuaState& lua) {
    const std::string dir = LuaConst::zbsDir();
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as not being a
    // directory, and bring-up goes on without the debugger.
    if (!std::filesystem::is_directory(dir, ec)) {
        KestroLua::BridgeLog::Warning("ZeroBraneStudio not install or LuaConst.zbsDir not right");
        return;
    }
    // BringUp has already given this warning when openLuaSocket is set, so it is repeated here
    // only for the other case. Either way it appears once.
    if (!LuaConst::openLuaSocket) WarnSocketMissing();
    const auto& paths = lua.reader().searchPaths();
    if (std::find(paths.begin(), paths.end(), dir) == paths.end()) lua.reader().AddSearchPath(dir);
    const std::string chunk = "\r\n    DebugServerIp = '" + std::string(kDebuggerHost) +
                              "'\r\n    print('open zerobrane debugger:', DebugServerIp)\r\n";
    lua_State* L = lua.L();
    // A failed load skips the pcall, and either failure leaves one message on the stack. The text
    // is copied before the pop because Lua may free the string afterwards. The throw passes
    // through BringUp before m_lua is stored, so the host does not come up.
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "LuaState.cpp") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        const std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
        lua_pop(L, 1);
        throw LuaError(error);
    }
}

}  // namespace

LuaManager::LuaManager() = default;
LuaManager::~LuaManager() = default;

void LuaManager::Awake() {
    // One Lua state per process: a second manager (a script adding one) is refused and goes away
    // without touching the running one.
    if (IsValid() && s_host.get() != this) {
        KestroEngine::Log::Error("LuaManager is already running on " + s_host->sceneObject()->name() +
                                 ": a second one is refused");
        KestroEngine::Destroy(this);
        return;
    }
    MonoSingleton<LuaManager>::Awake();
    // Set before BringUp, yet IsValid stays false until m_lua is stored. If BringUp throws, m_lua
    // remains null and the check above does not refuse a later manager.
    s_host = KestroEngine::Ref<LuaManager>(this);
    BringUp();
}

void LuaManager::BringUp() {
    KestroLua::LuaStateOptions options;
    // The script loader must be in place before the state exists: in pack mode no folders are searched.
    options.reader = LuaFileLoader::Instance();
    options.openCjson = LuaConst::openLuaCjson;
    KestroLua::ScriptReader& reader = *options.reader;
    // typeid on the reference gives the dynamic type, so only the bridge's plain reader gets the
    // resource folder. A derived reader such as LuaFileLoader is left as it is, even outside pack
    // mode.
    if (!reader.packMode() && typeid(reader) == typeid(KestroLua::ScriptReader)) {
        const std::string dir = LuaConst::luaResDir();
        const auto& paths = reader.searchPaths();
        // The installed reader is shared and can outlive a state, so the folder may already be
        // listed from an earlier bring-up.
        if (std::find(paths.begin(), paths.end(), dir) == paths.end()) reader.AddSearchPath(dir);
    }
    // The state opens the native modules (pb, struct, lpeg), stores cjson and cjson.safe as loaded
    // modules and leaves an empty stack.
    auto lua = std::make_unique<LuaState>(std::move(options));
    if (LuaConst::openLuaSocket) WarnSocketMissing();
    if (LuaConst::openZbsDebugger) StartZbsDebugger(*lua);
    // Drops whatever the steps so far left behind, so binding begins with an empty stack.
    lua_settop(lua->L(), 0);
    // Classes and globals go in before Start, so the scripts it runs can already use them.
    LuaBinder::Bind(lua->L());
    LuaManagerWrap::RegisterGlobals(*lua);
    lua->Start();
    // Up to this point the state belongs to a local pointer: a throw in any step above frees it
    // and leaves m_lua null.
    m_lua = std::move(lua);
}

void LuaManager::OnDestroy() {
    MonoSingleton<LuaManager>::OnDestroy();
    // For a refused second manager the comparison fails, so the running manager's entry survives;
    // its own m_lua is empty, so RetireState returns at once.
    if (s_host.get() == this) s_host = nullptr;
    RetireState();
}

void LuaManager::RetireState() {
    if (!m_lua) return;
    lua_Debug frame;
    // Level 0 is the function now running. A result of 0 means no call is in progress on this
    // state, so it can be closed here.
    if (lua_getstack(m_lua->L(), 0, &frame) == 0) {
        m_lua.reset();
        return;
    }
    // Destroyed by a script: the state is still running that call, so it goes at the next frame's start.
    std::shared_ptr<LuaState> running(std::move(m_lua));
    // The shared_ptr keeps the lambda copyable, which a captured unique_ptr would not. m_lua is
    // already null by now, so IsValid is false and the frame hooks return while the old call
    // finishes.
    KestroEngine::MainThreadQueue::Main().Post([running]() mutable { running.reset(); });
}

LuaState& LuaManager::state() {
    if (!m_lua) throw LuaError("the Lua host is not running");
    return *m_lua;
}

bool LuaManager::IsValid() {
    return s_host && s_host->IsRegisteredInstance() && s_host->m_lua;
}

std::vector<LuaRef> LuaManager::DoFile(std::string_view name) {
    return state().DoFile(name);
}

std::vector<LuaRef> LuaManager::DoString(std::string_view chunk, std::string_view chunkName) {
    return state().DoString(chunk, chunkName);
}

void LuaManager::Call(std::string_view name) {
    if (const LuaFunction fn = state().GetFunction(name)) fn.Call();
}

std::optional<std::vector<LuaRef>> LuaManager::CallArgs(std::string_view name, std::span<const LuaRef> args) {
    const LuaFunction fn = state().GetFunction(name);
    // nullopt stands for a missing function only; a function that returns nothing gives an empty
    // vector.
    if (!fn) return std::nullopt;
    KestroLua::ProtectedCall call(state(), fn);
    for (const LuaRef& arg : args) call.Push(arg);
    // LUA_MULTRET keeps however many values the function returns. They are read by 1-based
    // position while call is still in scope: three results are read as 1, 2 and 3.
    call.Call(LUA_MULTRET);
    std::vector<LuaRef> results;
    results.reserve(static_cast<size_t>(call.resultCount()));
    for (int i = 1; i <= call.resultCount(); ++i) results.push_back(call.Result<LuaRef>(i));
    return results;
}

void LuaManager::GC(bool systemGC) {
    LuaState& lua = state();
    lua.delegates().Sweep();
    RefreshDestroyKestroObjects(lua);
    if (systemGC) {
        // The host's own objects are counted, so a full Lua collection is what frees them: collected
        // userdata give back their objects, and the references they held are released at once.
        lua_gc(lua.L(), LUA_GCCOLLECT, 0);
        lua.Collect();
    }
}

size_t LuaManager::RefreshDestroyKestroObjects(LuaState& state) {
    return state.objects().Sweep(state.L());
}

KestroLua::LuaTable LuaManager::GetTable(std::string_view name) {
    return state().GetTable(name);
}

LuaFunction LuaManager::GetFunction(std::string_view name) {
    return state().GetFunction(name);
}

void LuaManager::LogErrorTrace(std::string_view msg) {
    std::string text(msg);
    if (IsValid() && s_host->m_lua) {
        LuaState& lua = *s_host->m_lua;
        lua_State* L = lua.L();
        lua.PushTraceback();
        // top is the index of the traceback function. With three values already on the stack it is
        // 4, a result lands at 4 again, and the final settop(3) restores the caller's stack
        // whether or not the call succeeded.
        const int top = lua_gettop(L);
        lua_pushlstring(L, msg.data(), msg.size());
        lua_pushnumber(L, 1);
        // If the call returns nothing, the stack is shorter than top and index -1 would be one of
        // the caller's own values, hence the gettop test. On any failure text keeps the plain msg.
        if (lua_pcall(L, 2, LUA_MULTRET, 0) == 0 && lua_gettop(L) >= top && lua_isstring(L, -1)) {
            size_t len = 0;
            const char* traced = lua_tolstring(L, -1, &len);
            text.assign(traced, len);
        }
        lua_settop(L, top - 1);
    }
    KestroEngine::Log::Error(text);
}

std::string LuaManager::Dump() {
    return state().Dump();
}

void LuaManager::ThrowBeatError(LuaState& lua) {
    lua_State* L = lua.L();
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    // The length from lua_tolstring keeps embedded zero bytes, and the copy is made before the
    // pop, after which Lua may free the string.
    const std::string message = text ? std::string(text, len) : std::string("(error object is not a string)");
    lua_pop(L, 2);
    throw LuaError::FromHandlerText(message, lua.TakeLastHostException());
}

// Each pump holds the state by reference: a script destroying the host during the beat retires the
// state without freeing it (RetireState).
void LuaManager::Update() {
    if (!m_lua) return;
    LuaState& lua = *m_lua;
    if (lua.UpdateBeat(KestroEngine::Time::deltaTime(), KestroEngine::Time::unscaledDeltaTime()) != 0)
        ThrowBeatError(lua);
    // A successful beat still leaves the handler on the stack; without this pop the stack would
    // grow by one value each frame.
    lua_pop(lua.L(), 1);
    // Runs only after a beat that succeeded, since ThrowBeatError leaves by exception. The other
    // two pumps do not collect.
    lua.Collect();
}

void LuaManager::LateUpdate() {
    if (!m_lua) return;
    LuaState& lua = *m_lua;
    if (lua.LateUpdateBeat() != 0) ThrowBeatError(lua);
    lua_pop(lua.L(), 1);
}

void LuaManager::FixedUpdate() {
    if (!m_lua) return;
    LuaState& lua = *m_lua;
    if (lua.FixedUpdateBeat(KestroEngine::Time::fixedDeltaTime()) != 0) ThrowBeatError(lua);
    lua_pop(lua.L(), 1);
}

void LuaManager::OnApplicationPause(bool paused) {
    if (!m_lua) return;
    // Resuming calls a differently named global, so scripts define two functions instead of one
    // that takes a flag.
    Call(paused ? "OnApplicationPause" : "OnApplicationActive");
}
