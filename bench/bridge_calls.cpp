// Bound calls through the bridge against the same work written by hand on the Lua C API.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bridge/Bridge.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Camera.h"
#include "script/LuaBinder.h"
#include "tests/support/EngineHarness.h"

namespace {

using KestroEngine::Object;

// The object that both bindings expose. m_value stays 1, so Add(2, 3) gives 6 and a method call
// has to read the object itself.
class Counter : public Object {
public:
    int Add(int a, int b) const { return a + b + m_value; }
    int value() const { return m_value; }
    static int Sum(int a, int b) { return a + b; }

private:
    int m_value = 1;
};

// The same class without properties.
class Plain : public Object {
public:
    int Add(int a, int b) const { return a + b + 1; }
};

// Calls made per benchmark iteration. The batch spreads the cost of entering the timed code over
// 1000 calls, and SetItemsProcessed multiplies by it so that rates are per call.
constexpr int kInner = 1000;

// ---- the hand-written C API binding --------------------------------------------------------------
// A userdata holding the object (kept alive by a Ref), a metatable checked by luaL_checkudata,
// methods in a table and a property answered by the __index function.

struct RawBox {
    KestroEngine::Ref<Counter> ref;
};

// Returns the object behind argument i, or raises a Lua error when the argument has another type
// or its Ref is empty. luaL_argerror does not return, so callers need no null check.
Counter* RawCheck(lua_State* L, int i) {
    auto* box = static_cast<RawBox*>(luaL_checkudata(L, i, "RawCounter"));
    if (!box->ref) luaL_argerror(L, i, "destroyed");
    return box->ref.get();
}

int RawSum(lua_State* L) {
    const int a = static_cast<int>(luaL_checkinteger(L, 1));
    const int b = static_cast<int>(luaL_checkinteger(L, 2));
    if (lua_gettop(L) > 2) return luaL_error(L, "wrong number of arguments");
    lua_pushinteger(L, Counter::Sum(a, b));
    return 1;
}

int RawAdd(lua_State* L) {
    const Counter* c = RawCheck(L, 1);
    const int a = static_cast<int>(luaL_checkinteger(L, 2));
    const int b = static_cast<int>(luaL_checkinteger(L, 3));
    if (lua_gettop(L) > 3) return luaL_error(L, "wrong number of arguments");
    lua_pushinteger(L, c->Add(a, b));
    return 1;
}

// Looks a key up in the methods table held as upvalue 1, then tries the one property by name.
// raw.Add returns after the first lookup; raw.value misses there and is settled by the string
// comparison.
int RawIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    const char* key = lua_tostring(L, 2);
    if (key && std::strcmp(key, "value") == 0) {
        lua_pushinteger(L, RawCheck(L, 1)->value());
        return 1;
    }
    // An unknown key returns the nil that the failed lookup left on top.
    return 1;
}

// Lua frees the userdata's memory but runs no C++ destructors, so the box is destroyed by hand to
// release its Ref.
int RawGc(lua_State* L) {
    static_cast<RawBox*>(lua_touserdata(L, 1))->~RawBox();
    return 0;
}

// Builds the global table Raw, then the metatable that PushRaw fetches by name. Both branches
// consume the methods table on top of the stack, either as __index itself or as the upvalue of
// RawIndex. With the table form raw.value finds nothing, so that form suits method calls only.
void RegisterRaw(lua_State* L, bool tableIndex) {
    lua_newtable(L);
    lua_pushcfunction(L, RawSum);
    lua_setfield(L, -2, "Sum");
    lua_setglobal(L, "Raw");
    luaL_newmetatable(L, "RawCounter");
    lua_newtable(L);
    lua_pushcfunction(L, RawAdd);
    lua_setfield(L, -2, "Add");
    if (tableIndex) {
        lua_setfield(L, -2, "__index");
    } else {
        lua_pushcclosure(L, RawIndex, 1);
        lua_setfield(L, -2, "__index");
    }
    lua_pushcfunction(L, RawGc);
    lua_setfield(L, -2, "__gc");
    // luaL_newmetatable also stored the table in the registry, so it outlives this pop.
    lua_pop(L, 1);
}

// Builds the box inside memory that Lua owns and leaves the userdata on the stack. The metatable
// brings both the type check in RawCheck and the __gc that destroys the box.
void PushRaw(lua_State* L, Counter* c) {
    new (lua_newuserdata(L, sizeof(RawBox))) RawBox{KestroEngine::Ref<Counter>(c)};
    luaL_getmetatable(L, "RawCounter");
    lua_setmetatable(L, -2);
}

// A weak cache of userdata by object address, as a hand-written binding keeps one value per object.
int g_rawCache = LUA_NOREF;

// Leaves exactly one value on the stack: nil for a null or destroyed object, otherwise its
// userdata, which is the same one for as long as the cache still has it.
void PushRawCached(lua_State* L, Counter* c) {
    if (!c || c->IsDestroyed()) return lua_pushnil(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, g_rawCache);
    lua_pushlightuserdata(L, c);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    PushRaw(L, c);
    lua_pushlightuserdata(L, c);
    lua_pushvalue(L, -2);
    // The stack holds cache, userdata, key and a copy of the userdata, so -4 is the cache. rawset
    // pops the key and the copy, and the remove then takes the cache from beneath the result.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

// ---- fixture ----------------------------------------------------------------------------------

struct Setup {
    // Registers both bindings in one state, starts it and publishes the objects as globals. The
    // cache must exist before PushRawCached, which reaches it through g_rawCache. That reference
    // belongs to this state and the next Setup overwrites it, so only the latest Setup can use
    // PushRawCached.
    explicit Setup(bool rawTableIndex = false) {
        KestroLua::Registrar reg(state);
        reg.Class<Plain, Object>("Plain").Method("Add", &Plain::Add);
        reg.Class<Counter, Object>("Bound")
            .Static<&Counter::Sum>("Sum")
            .Method("Add", &Counter::Add)
            .Property("value", &Counter::value);
        lua_State* L = state.L();
        RegisterRaw(L, rawTableIndex);
        lua_newtable(L);
        lua_createtable(L, 0, 1);
        // Weak values: an entry does not keep its userdata alive, so once Lua drops it the next
        // push builds a new box.
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        g_rawCache = luaL_ref(L, LUA_REGISTRYINDEX);
        state.Start();
        // KESTRO_BENCH_NOJIT=1 measures the interpreter alone.
        if (const char* off = std::getenv("KESTRO_BENCH_NOJIT"); off && *off == '1')
            state.DoString("jit.off()");
        KestroLua::Push(L, counter.get());
        lua_setglobal(L, "bound");
        PushRawCached(L, counter.get());
        lua_setglobal(L, "raw");
        KestroLua::Push(L, plain.get());
        lua_setglobal(L, "plain");
    }
    // Declared first, so it is destroyed last, after counter and plain release their Refs. All
    // three are built before the constructor body, which can therefore push the objects.
    KestroLua::LuaState state;
    KestroEngine::Ref<Counter> counter = KestroEngine::MakeRef<Counter>();
    KestroEngine::Ref<Plain> plain = KestroEngine::MakeRef<Plain>();
};

// Wraps the body in a Lua function that loops n times and accumulates into x, then times protected
// calls of it. Each benchmark iteration enters Lua once and runs the body 1000 times; the setup
// and the compilation stay outside the timed loop.
void LuaLoop(benchmark::State& st, const char* body, bool rawTableIndex) {
    Setup s(rawTableIndex);
    s.state.DoString(std::string("function run(n) local x = 0 for i = 1, n do ") + body +
                     " end return x end");
    lua_State* L = s.state.L();
    lua_getglobal(L, "run");
    // A registry reference spares the timed loop a lookup of the global by name.
    const int run = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : st) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, run);
        lua_pushinteger(L, kInner);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            // SkipWithError does not leave the loop by itself, hence the break. The message is
            // read while it is still on the stack.
            st.SkipWithError(lua_tostring(L, -1));
            break;
        }
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    st.SetItemsProcessed(st.iterations() * kInner);
}

void BoundStatic(benchmark::State& st) {
    LuaLoop(st, "x = x + Bound.Sum(i, 1)", false);
}
void RawStatic(benchmark::State& st) {
    LuaLoop(st, "x = x + Raw.Sum(i, 1)", false);
}
void BoundMethod(benchmark::State& st) {
    LuaLoop(st, "x = x + bound:Add(i, 1)", false);
}
void RawMethod(benchmark::State& st) {
    LuaLoop(st, "x = x + raw:Add(i, 1)", false);
}
// For reference: a binding with methods only can use a table as __index.
void RawMethodTableIndex(benchmark::State& st) {
    LuaLoop(st, "x = x + raw:Add(i, 1)", true);
}
// Plain registers no property, so the difference from BoundMethod hints at what having one adds to
// a method call.
void BoundMethodNoProperties(benchmark::State& st) {
    LuaLoop(st, "x = x + plain:Add(i, 1)", false);
}
void BoundProperty(benchmark::State& st) {
    LuaLoop(st, "x = x + bound.value", false);
}
void RawProperty(benchmark::State& st) {
    LuaLoop(st, "x = x + raw.value", false);
}

void BoundPushKnown(benchmark::State& st) {
    Setup s;
    lua_State* L = s.state.L();
    Counter* c = s.counter.get();
    for (auto _ : st) {
        for (int i = 0; i < kInner; ++i) {
            KestroLua::Push(L, c);
            lua_pop(L, 1);
        }
    }
    st.SetItemsProcessed(st.iterations() * kInner);
}

// The global raw keeps the userdata alive although the cache is weak, so each push here is a cache
// hit and builds no box.
void RawPushKnown(benchmark::State& st) {
    Setup s;
    lua_State* L = s.state.L();
    Counter* c = s.counter.get();
    for (auto _ : st) {
        for (int i = 0; i < kInner; ++i) {
            PushRawCached(L, c);
            lua_pop(L, 1);
        }
    }
    st.SetItemsProcessed(st.iterations() * kInner);
}

using Tick = KestroLua::Delegate<void(int)>;

void BoundDelegate(benchmark::State& st) {
    Setup s;
    s.state.DoString("total = 0 function tick(n) total = total + n end");
    // Wraps the Lua function as a native callable taking an int, so the timed loop calls it like a
    // C++ function.
    Tick tick = KestroLua::MakeDelegate<Tick>(s.state.L(), s.state.GetFunction("tick"));
    for (auto _ : st)
        for (int i = 0; i < kInner; ++i) tick(i);
    st.SetItemsProcessed(st.iterations() * kInner);
}

// Makes the same call by hand. The error handler and the function are stored in the registry once,
// and each call pushes them again and passes the handler's stack index to lua_pcall.
void RawDelegate(benchmark::State& st) {
    Setup s;
    s.state.DoString("total = 0 function tick(n) total = total + n end");
    lua_State* L = s.state.L();
    lua_getglobal(L, "tick");
    const int fn = luaL_ref(L, LUA_REGISTRYINDEX);
    s.state.PushErrorHandler();
    const int handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : st) {
        for (int i = 0; i < kInner; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, handlerRef);
            const int handler = lua_gettop(L);
            lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
            lua_pushinteger(L, i);
            // A failed call leaves one error value and a successful one leaves nothing, so after
            // this line only the handler remains for the next pop.
            if (lua_pcall(L, 1, 0, handler) != 0) lua_pop(L, 1);
            lua_pop(L, 1);
        }
    }
    st.SetItemsProcessed(st.iterations() * kInner);
}

// ---- engine classes through the client's binder --------------------------------------------------

struct RawCameraBox {
    KestroEngine::Ref<KestroEngine::Camera> ref;
};

// Shaped like RawIndex: the methods table first, then the property by name.
int RawCameraIndex(lua_State* L) {
    // BinderSetup leaves the methods table empty, so fieldOfView misses here before it is compared
    // by name, the same two steps that raw.value takes.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    auto* box = static_cast<RawCameraBox*>(luaL_checkudata(L, 1, "RawCamera"));
    const char* key = lua_tostring(L, 2);
    if (key && std::strcmp(key, "fieldOfView") == 0 && box->ref) {
        lua_pushnumber(L, box->ref->fieldOfView());
        return 1;
    }
    // An unknown key or an empty Ref returns the nil left by the lookup; RawIndex instead raises
    // an error for an empty Ref.
    return 1;
}

int RawCameraGc(lua_State* L) {
    static_cast<RawCameraBox*>(lua_touserdata(L, 1))->~RawCameraBox();
    return 0;
}

// A state laid out as the client's bring-up does, with one camera as "cam" (bound) and "rawcam" (by hand).
struct BinderSetup {
    BinderSetup() {
        LuaBinder::Bind(state.L());
        state.Start();
        lua_State* L = state.L();
        luaL_newmetatable(L, "RawCamera");
        lua_newtable(L);  // methods
        // Pops the methods table and keeps it as upvalue 1, where RawCameraIndex looks.
        lua_pushcclosure(L, RawCameraIndex, 1);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, RawCameraGc);
        lua_setfield(L, -2, "__gc");
        lua_pop(L, 1);
        KestroEngine::Camera* camera = eye->AddComponent<KestroEngine::Camera>();
        KestroLua::Push(L, camera);
        lua_setglobal(L, "cam");
        new (lua_newuserdata(L, sizeof(RawCameraBox)))
            RawCameraBox{KestroEngine::Ref<KestroEngine::Camera>(camera)};
        luaL_getmetatable(L, "RawCamera");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "rawcam");
    }
    // Members are built in this order and destroyed in reverse, so the harness exists before eye
    // is created and is still there when eye and then the Lua state go.
    KestroTest::EngineHarness harness;
    KestroLua::LuaState state;
    KestroEngine::Ref<KestroEngine::SceneObject> eye = KestroEngine::SceneObject::Create("Eye");
};

// Works as LuaLoop does, but on a state filled by LuaBinder, so the camera is looked up among the
// client's own bindings.
void BinderLoop(benchmark::State& st, const char* body) {
    BinderSetup s;
    s.state.DoString(std::string("function run(n) local x = 0 for i = 1, n do ") + body +
                     " end return x end");
    lua_State* L = s.state.L();
    lua_getglobal(L, "run");
    const int run = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : st) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, run);
        lua_pushinteger(L, kInner);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            st.SkipWithError(lua_tostring(L, -1));
            break;
        }
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    st.SetItemsProcessed(st.iterations() * kInner);
}

void BoundCameraProperty(benchmark::State& st) {
    BinderLoop(st, "x = x + cam.fieldOfView");
}
void RawCameraProperty(benchmark::State& st) {
    BinderLoop(st, "x = x + rawcam.fieldOfView");
}

// The whole registration of a fresh state, lazy openers included (they only add preload entries).
void BindWithLazyOpeners(benchmark::State& st) {
    for (auto _ : st) {
        // Each pass needs a fresh state to bind into. Creating and destroying it happen with the
        // timer paused, which leaves Bind alone in the measurement.
        st.PauseTiming();
        auto state = std::make_unique<KestroLua::LuaState>();
        st.ResumeTiming();
        LuaBinder::Bind(state->L());
        st.PauseTiming();
        state.reset();
        st.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BoundStatic);
BENCHMARK(RawStatic);
BENCHMARK(BoundMethod);
BENCHMARK(RawMethod);
BENCHMARK(RawMethodTableIndex);
BENCHMARK(BoundMethodNoProperties);
BENCHMARK(BoundProperty);
BENCHMARK(RawProperty);
BENCHMARK(BoundPushKnown);
BENCHMARK(RawPushKnown);
BENCHMARK(BoundDelegate);
BENCHMARK(RawDelegate);
BENCHMARK(BoundCameraProperty);
BENCHMARK(RawCameraProperty);
// One iteration is a complete registration, not a batch of 1000 calls, so the time per iteration
// is the figure to read.
BENCHMARK(BindWithLazyOpeners)->Unit(benchmark::kMillisecond);
