#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "bridge/ClassRegistry.h"
#include "bridge/Delegate.h"
#include "bridge/LuaRef.h"
#include "bridge/ObjectTable.h"
#include "bridge/ScriptReader.h"

namespace KestroLua {

// The value types scripts see as tables with shared metatables from the base script.
enum class ValueType { Vector2, Vector3, Vector4, Quaternion, Color, Rect, Bounds, Ray, Count };

struct LuaStateOptions {
    // The script-file reader; the installed one (or a plain reader) when empty.
    std::shared_ptr<ScriptReader> reader;
    // Store lua-cjson as "cjson" and "cjson.safe" in the loaded-modules table.
    bool openCjson = true;
};

// Owner of the one lua_State: standard libraries, native modules, the object table, classes,
// references, delegates, the script reader, the base script and the frame beats.
class LuaState {
public:
    explicit LuaState(LuaStateOptions options = {});
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // The owner of any thread of the state, found without touching the Lua stack.
    static LuaState& From(lua_State* L) noexcept {
        void* owner = nullptr;
        lua_getallocf(L, &owner);
        return *static_cast<LuaState*>(owner);
    }

    lua_State* L() const noexcept { return m_L; }

    // Runs the base script: value types, IsNull, coroutines and the beat handlers. Registration of
    // classes comes before; scripts after.
    void Start();
    bool started() const noexcept { return m_updateRef != LUA_NOREF; }

    // Compiles and runs a chunk with the traceback handler; a compile or run error throws LuaError.
    std::vector<LuaRef> DoString(std::string_view chunk, std::string_view chunkName = "chunk");
    // Runs a file read through the script reader under its name as given.
    std::vector<LuaRef> DoFile(std::string_view fileName);
    // A global (dotted) function or table; empty, with the miss logged, when there is none.
    LuaFunction GetFunction(std::string_view name);
    LuaTable GetTable(std::string_view name);

    // Frame beats. Each returns 0 and leaves one value (the error handler) on the stack, or non-zero
    // and leaves two, the error message on top. The caller pops them.
    int UpdateBeat(float deltaTime, float unscaledDeltaTime);
    int LateUpdateBeat();
    int FixedUpdateBeat(float fixedDeltaTime);

    // Releases the references that host objects gave up, from any thread, since the last call.
    size_t Collect();
    // Forgets dead delegate-cache entries and drops destroyed objects from the object table.
    void Sweep();

    void PushErrorHandler() { lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_errorHandlerRef); }
    int errorHandlerRef() const noexcept { return m_errorHandlerRef; }
    // Pushes a function (msg, level) returning msg followed by the stack trace.
    void PushTraceback() { lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_tracebackRef); }
    // msg with the current Lua stack trace; msg alone when the trace cannot be made.
    std::string Traceback(std::string_view msg, int level = 1);

    // The exception a host function raised into Lua, kept for the Lua error it became.
    void RecordHostException(std::exception_ptr e, std::string_view what) noexcept;
    std::exception_ptr TakeLastHostException() noexcept {
        m_lastHostText.clear();
        return std::exchange(m_lastHostException, nullptr);
    }
    // The recorded exception when it is the one behind this error text (a script may have caught the
    // recorded one and failed later for another reason); cleared either way.
    std::exception_ptr TakeHostExceptionFor(std::string_view errorText) noexcept;

    ObjectTable& objects() noexcept { return m_objects; }
    ClassRegistry& classes() noexcept { return m_classes; }
    DelegateCache& delegates() noexcept { return m_delegates; }
    ScriptReader& reader() noexcept { return *m_reader; }
    const std::shared_ptr<Detail::RefLink>& refLink() const noexcept { return m_refLink; }

    int ValueMeta(ValueType type) const noexcept { return m_valueMeta[static_cast<size_t>(type)]; }
    int DelegateMeta(const void* type, void (*build)(lua_State* L, int meta));

    struct Stats {
        size_t objects = 0;
        size_t aliveObjects = 0;
        long refs = 0;
        size_t pendingRefs = 0;
        size_t delegates = 0;
    };
    Stats stats() const;
    // The object table's report.
    std::string Dump() const { return m_objects.Dump(); }

private:
    static void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) noexcept;
    void OpenLibraries();
    void InstallSearcher();
    void RunBaseScript(std::string_view chunk, std::string_view name, int natives, bool keepResult);
    std::vector<LuaRef> RunLoaded(int base);
    int Beat(int ref, int nargs);

    lua_State* m_L = nullptr;
    std::shared_ptr<ScriptReader> m_reader;
    std::shared_ptr<Detail::RefLink> m_refLink;
    ClassRegistry m_classes;
    ObjectTable m_objects;
    DelegateCache m_delegates;
    std::exception_ptr m_lastHostException;
    std::string m_lastHostText;
    std::unordered_map<const void*, int> m_delegateMeta;
    int m_valueMeta[static_cast<size_t>(ValueType::Count)] = {};
    int m_errorHandlerRef = LUA_NOREF;
    int m_tracebackRef = LUA_NOREF;
    int m_updateRef = LUA_NOREF;
    int m_lateUpdateRef = LUA_NOREF;
    int m_fixedUpdateRef = LUA_NOREF;
};

}  // namespace KestroLua
