#include "bridge/LuaState.h"

#include <cstdlib>
#include <stdexcept>

#include "bridge/BaseScript.h"
#include "bridge/Boundary.h"
#include "bridge/BridgeLog.h"
#include "bridge/NativeModules.h"
#include "bridge/StackGuard.h"

namespace KestroLua {

namespace {

constexpr const char* kValueTypeNames[] = {"Vector2", "Vector3", "Vector4", "Quaternion",
                                           "Color",   "Rect",    "Bounds",  "Ray"};

int ErrorHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1))
            msg = lua_tostring(L, -1);
        else
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, msg, 1);
    return 1;
}

// traceback(msg, level): like debug.traceback, a message that is not a string comes back as it is.
int TracebackFunction(lua_State* L) {
    if (!lua_isnoneornil(L, 1) && !lua_isstring(L, 1)) {
        lua_pushvalue(L, 1);
        return 1;
    }
    const char* msg = lua_tostring(L, 1);
    const int level = static_cast<int>(luaL_optinteger(L, 2, 1));
    luaL_traceback(L, L, msg, level);
    return 1;
}

int Panic(lua_State* L) {
    const char* msg = lua_tostring(L, -1);
    throw LuaError(std::string("unprotected Lua error: ") + (msg ? msg : "(no message)"));
}

// IsNull's helper: true for an object userdata whose object is destroyed or swept.
int IsDestroyed(lua_State* L) {
    const auto* h = ObjectTable::ToHandle(L, 1);
    const ClassInfo* cls = nullptr;
    lua_pushboolean(L, h && !h->table->Resolve(*h, &cls));
    return 1;
}

int LogError(lua_State* L) {
    size_t len = 0;
    const char* msg = luaL_checklstring(L, 1, &len);
    return Guarded(L, [&] {
        BridgeLog::Error(std::string_view(msg, len));
        return 0;
    });
}

// package.loaders entry: modules through the script reader, dots turned into "/".
int ReaderSearcher(lua_State* L) {
    const char* module = luaL_checkstring(L, 1);
    auto* state = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Guarded(L, [&] {
        std::string file(module);
        for (char& c : file)
            if (c == '.') c = '/';
        ScriptReader& reader = state->reader();
        const std::optional<std::string> bytes = reader.ReadFile(file);
        if (!bytes) {
            const std::string text = "\n\tno file '" + reader.FindFileError(file) + "' in the script reader";
            lua_pushlstring(L, text.data(), text.size());
            return 1;
        }
        const std::string chunkName = "@" + file + ".lua";
        if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunkName.c_str()) != 0) {
            const std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            throw ScriptError("error loading module '" + std::string(module) +
                              "' from the script reader:\n\t" + error);
        }
        return 1;
    });
}

void OpenModule(lua_State* L, lua_CFunction opener, const char* name, bool global) {
    lua_pushcfunction(L, opener);
    lua_pushstring(L, name);
    if (lua_pcall(L, 1, 1, 0) != 0) {
        const std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        throw LuaError("cannot open native module " + std::string(name) + ": " + error);
    }
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
    if (global) {
        lua_getglobal(L, name);
        const bool missing = lua_isnil(L, -1);
        lua_pop(L, 1);
        if (missing) {
            lua_pushvalue(L, -1);
            lua_setglobal(L, name);
        }
    }
    lua_pop(L, 1);
}

}  // namespace

void* LuaState::Allocate(void*, void* ptr, size_t, size_t nsize) noexcept {
    if (nsize == 0) {
        std::free(ptr);
        return nullptr;
    }
    return std::realloc(ptr, nsize);
}

LuaState::LuaState(LuaStateOptions options)
    : m_reader(options.reader ? std::move(options.reader) : ScriptReader::Instance()),
      m_refLink(std::make_shared<Detail::RefLink>()),
      m_classes(*this),
      m_objects(m_classes) {
    // The allocator's user pointer is this owner: From(L) finds it from any thread of the state.
    m_L = lua_newstate(&LuaState::Allocate, this);
    if (!m_L) throw std::runtime_error("cannot create a Lua state");
    m_refLink->state = this;
    lua_atpanic(m_L, &Panic);
    OpenLibraries();
    if (options.openCjson) {
        // Stored as loaded modules, so require finds them without a file lookup.
        OpenModule(m_L, luaopen_cjson, "cjson", false);
        OpenModule(m_L, luaopen_cjson_safe, "cjson.safe", false);
    }
    lua_settop(m_L, 0);

    m_classes.Init(m_L);
    m_objects.Init(m_L);
    lua_pushcfunction(m_L, &ErrorHandler);
    m_errorHandlerRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    m_refLink->L = m_L;
    m_refLink->errorHandlerRef = m_errorHandlerRef;
    lua_pushcfunction(m_L, &TracebackFunction);
    m_tracebackRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    for (int& ref : m_valueMeta) {
        lua_newtable(m_L);
        ref = luaL_ref(m_L, LUA_REGISTRYINDEX);
    }
    InstallSearcher();
}

LuaState::~LuaState() {
    // References that outlive the state turn dead; finalizers still reach the object table.
    m_refLink->state = nullptr;
    lua_close(m_L);
    m_objects.Clear(nullptr);
}

void LuaState::OpenLibraries() {
    luaL_openlibs(m_L);
    OpenModule(m_L, luaopen_pb, "pb", true);
    OpenModule(m_L, luaopen_struct, "struct", true);
    OpenModule(m_L, luaopen_lpeg, "lpeg", true);
}

void LuaState::InstallSearcher() {
    StackGuard guard(m_L);
    lua_getglobal(m_L, "package");
    // Only the preload table and the script reader: no file-system or C-library searchers.
    lua_getfield(m_L, -1, "loaders");
    lua_createtable(m_L, 2, 0);
    lua_rawgeti(m_L, -2, 1);
    lua_rawseti(m_L, -2, 1);
    lua_pushlightuserdata(m_L, this);
    lua_pushcclosure(m_L, &ReaderSearcher, 1);
    lua_rawseti(m_L, -2, 2);
    lua_setfield(m_L, -3, "loaders");
    lua_pop(m_L, 1);
    lua_pushliteral(m_L, "");
    lua_setfield(m_L, -2, "path");
    lua_pushliteral(m_L, "");
    lua_setfield(m_L, -2, "cpath");
    lua_pop(m_L, 1);
}

void LuaState::Start() {
    if (started()) return;
    StackGuard guard(m_L);
    lua_createtable(m_L, 0, 12);
    const int natives = lua_gettop(m_L);
    for (size_t i = 0; i < static_cast<size_t>(ValueType::Count); ++i) {
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_valueMeta[i]);
        lua_setfield(m_L, natives, kValueTypeNames[i]);
    }
    lua_pushcfunction(m_L, &IsDestroyed);
    lua_setfield(m_L, natives, "isDestroyed");
    lua_pushcfunction(m_L, &LogError);
    lua_setfield(m_L, natives, "logError");
    PushTraceback();
    lua_setfield(m_L, natives, "traceback");

    RunBaseScript(BaseScript::ValueTypes(), "@KestroLua/ValueTypes.lua", natives, false);
    RunBaseScript(BaseScript::Runtime(), "@KestroLua/Runtime.lua", natives, true);
    // The runtime returns its beat handlers.
    lua_getfield(m_L, -1, "Update");
    m_updateRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_getfield(m_L, -1, "LateUpdate");
    m_lateUpdateRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_getfield(m_L, -1, "FixedUpdate");
    m_fixedUpdateRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_settop(m_L, natives - 1);
}

void LuaState::RunBaseScript(std::string_view chunk, std::string_view name, int natives, bool keepResult) {
    const std::string chunkName(name);
    PushErrorHandler();
    const int handler = lua_gettop(m_L);
    if (luaL_loadbuffer(m_L, chunk.data(), chunk.size(), chunkName.c_str()) != 0) {
        const std::string error = lua_tostring(m_L, -1);
        lua_settop(m_L, handler - 1);
        throw LuaError(error);
    }
    lua_pushvalue(m_L, natives);
    if (lua_pcall(m_L, 1, keepResult ? 1 : 0, handler) != 0) {
        const char* text = lua_tostring(m_L, -1) ? lua_tostring(m_L, -1) : "(error object is not a string)";
        LuaError error = LuaError::FromHandlerText(text, TakeHostExceptionFor(text));
        lua_settop(m_L, handler - 1);
        throw error;
    }
    lua_remove(m_L, handler);
    if (keepResult && !lua_istable(m_L, -1)) throw LuaError("the base script returned no beat handlers");
}

std::vector<LuaRef> LuaState::RunLoaded(int base) {
    // Stack: ... handler function
    const int handler = base + 1;
    if (lua_pcall(m_L, 0, LUA_MULTRET, handler) != 0) {
        const char* text = lua_tostring(m_L, -1) ? lua_tostring(m_L, -1) : "(error object is not a string)";
        LuaError error = LuaError::FromHandlerText(text, TakeHostExceptionFor(text));
        lua_settop(m_L, base);
        throw error;
    }
    std::vector<LuaRef> results;
    for (int i = handler + 1; i <= lua_gettop(m_L); ++i) results.push_back(LuaRef::FromStack(m_L, i));
    lua_settop(m_L, base);
    return results;
}

std::vector<LuaRef> LuaState::DoString(std::string_view chunk, std::string_view chunkName) {
    const int base = lua_gettop(m_L);
    // A plain name shows as it is in messages ("name:1: ..."), like a file name does with "@".
    const bool marked = !chunkName.empty() && (chunkName[0] == '@' || chunkName[0] == '=');
    const std::string name = marked ? std::string(chunkName) : "=" + std::string(chunkName);
    PushErrorHandler();
    if (luaL_loadbuffer(m_L, chunk.data(), chunk.size(), name.c_str()) != 0) {
        const std::string error = lua_tostring(m_L, -1);
        lua_settop(m_L, base);
        throw LuaError(error);
    }
    return RunLoaded(base);
}

std::vector<LuaRef> LuaState::DoFile(std::string_view fileName) {
    const std::optional<std::string> bytes = m_reader->ReadFile(fileName);
    if (!bytes) throw LuaError("cannot open " + m_reader->FindFileError(fileName));
    return DoString(*bytes, "@" + std::string(fileName));
}

namespace {
// Walks a dotted global name through plain tables without running metamethods.
bool PushGlobalPath(lua_State* L, std::string_view name) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (true) {
        const size_t dot = name.find('.', start);
        const std::string_view part =
            name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}
}  // namespace

LuaFunction LuaState::GetFunction(std::string_view name) {
    StackGuard guard(m_L);
    if (PushGlobalPath(m_L, name)) {
        const bool ok = lua_isfunction(m_L, -1);
        LuaFunction fn = ok ? LuaFunction::FromStack(m_L, -1) : LuaFunction();
        lua_pop(m_L, 1);
        if (ok) return fn;
    }
    BridgeLog::Warning("Lua function " + std::string(name) + " not exists");
    return {};
}

LuaTable LuaState::GetTable(std::string_view name) {
    StackGuard guard(m_L);
    if (PushGlobalPath(m_L, name)) {
        const bool ok = lua_istable(m_L, -1);
        LuaTable table = ok ? LuaTable::FromStack(m_L, -1) : LuaTable();
        lua_pop(m_L, 1);
        if (ok) return table;
    }
    BridgeLog::Warning("Lua table " + std::string(name) + " not exists");
    return {};
}

int LuaState::Beat(int ref, int nargs) {
    // Stack: ... handler args
    const int handler = lua_gettop(m_L) - nargs;
    if (ref == LUA_NOREF) {
        lua_settop(m_L, handler);
        lua_pushliteral(m_L, "the Lua state has not been started");
        return LUA_ERRRUN;
    }
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, ref);
    lua_insert(m_L, handler + 1);
    return lua_pcall(m_L, nargs, 0, handler);
}

int LuaState::UpdateBeat(float deltaTime, float unscaledDeltaTime) {
    PushErrorHandler();
    lua_pushnumber(m_L, deltaTime);
    lua_pushnumber(m_L, unscaledDeltaTime);
    return Beat(m_updateRef, 2);
}

int LuaState::LateUpdateBeat() {
    PushErrorHandler();
    return Beat(m_lateUpdateRef, 0);
}

int LuaState::FixedUpdateBeat(float fixedDeltaTime) {
    PushErrorHandler();
    lua_pushnumber(m_L, fixedDeltaTime);
    return Beat(m_fixedUpdateRef, 1);
}

void LuaState::RecordHostException(std::exception_ptr e, std::string_view what) noexcept {
    try {
        m_lastHostText.assign(what);
        m_lastHostException = std::move(e);
    } catch (...) {
        m_lastHostException = nullptr;
    }
}

std::exception_ptr LuaState::TakeHostExceptionFor(std::string_view errorText) noexcept {
    const bool matches = m_lastHostException && !m_lastHostText.empty() &&
                         errorText.find(m_lastHostText) != std::string_view::npos;
    std::exception_ptr e = TakeLastHostException();
    return matches ? e : nullptr;
}

size_t LuaState::Collect() {
    const std::vector<int> refs = m_refLink->TakePending();
    for (int ref : refs) luaL_unref(m_L, LUA_REGISTRYINDEX, ref);
    return refs.size();
}

void LuaState::Sweep() {
    m_delegates.Sweep();
    m_objects.Sweep(m_L);
}

std::string LuaState::Traceback(std::string_view msg, int level) {
    StackGuard guard(m_L);
    const std::string text(msg);
    luaL_traceback(m_L, m_L, text.c_str(), level);
    std::string out = lua_tostring(m_L, -1) ? lua_tostring(m_L, -1) : text;
    lua_pop(m_L, 1);
    return out;
}

int LuaState::DelegateMeta(const void* type, void (*build)(lua_State* L, int meta)) {
    if (auto it = m_delegateMeta.find(type); it != m_delegateMeta.end()) return it->second;
    lua_newtable(m_L);
    build(m_L, lua_gettop(m_L));
    const int ref = luaL_ref(m_L, LUA_REGISTRYINDEX);
    m_delegateMeta.emplace(type, ref);
    return ref;
}

LuaState::Stats LuaState::stats() const {
    Stats s;
    const ObjectTable::Stats o = m_objects.stats();
    s.objects = o.objects;
    s.aliveObjects = o.alive;
    s.refs = m_refLink->live.load(std::memory_order_relaxed);
    {
        std::lock_guard lock(m_refLink->mutex);
        s.pendingRefs = m_refLink->pending.size();
    }
    s.delegates = m_delegates.alive();
    return s;
}

}  // namespace KestroLua
