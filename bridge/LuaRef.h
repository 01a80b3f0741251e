#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "bridge/Stack.h"

namespace KestroLua {

class LuaState;

namespace Detail {

// Shared by a state and every reference into it. References may be dropped on any thread; their
// registry slots wait here until the state's collection step frees them on the main thread.
struct RefLink {
    std::mutex mutex;
    std::vector<int> pending;
    LuaState* state = nullptr;  // main thread only; null once the state is gone
    lua_State* L = nullptr;     // the state's main thread, for the call paths
    int errorHandlerRef = LUA_NOREF;
    std::atomic<long> live{0};

    void Release(int ref);
    std::vector<int> TakePending();
};

struct RefCell {
    RefCell(int r, int t, const void* id, std::shared_ptr<RefLink> l);
    ~RefCell();
    RefCell(const RefCell&) = delete;
    RefCell& operator=(const RefCell&) = delete;

    int ref;
    int type;
    const void* identity;
    std::shared_ptr<RefLink> link;
};

}  // namespace Detail

// A counted reference to a Lua value. Copies share one registry slot; the last copy to go queues
// the slot for release, from whichever thread it goes on. Everything else is main-thread only.
class LuaRef {
public:
    LuaRef() = default;

    // nil (and none) give an empty reference.
    static LuaRef FromStack(lua_State* L, int index);

    bool empty() const noexcept { return !m_cell; }
    // Holds a value and its state still exists.
    bool valid() const noexcept { return m_cell && m_cell->link->state; }
    explicit operator bool() const noexcept { return valid(); }
    LuaState* state() const noexcept { return m_cell ? m_cell->link->state : nullptr; }
    // The link to the state; null when empty.
    const Detail::RefLink* link() const noexcept { return m_cell ? m_cell->link.get() : nullptr; }
    int type() const noexcept { return m_cell ? m_cell->type : LUA_TNIL; }
    // The Lua object's address (tables, functions, userdata, threads); null for other values.
    const void* identity() const noexcept { return m_cell ? m_cell->identity : nullptr; }
    long useCount() const noexcept { return m_cell.use_count(); }
    // The registry slot (LUA_NOREF when empty), for call paths that push it themselves.
    int registryRef() const noexcept { return m_cell ? m_cell->ref : LUA_NOREF; }

    // Pushes the value, nil when empty or when its state is gone.
    void Push(lua_State* L) const {
        if (valid())
            lua_rawgeti(L, LUA_REGISTRYINDEX, m_cell->ref);
        else
            lua_pushnil(L);
    }
    // Converts the value; a LuaError when it is not a T.
    template <class T>
    T Get() const;

    void Reset() noexcept { m_cell.reset(); }

    // The same Lua object (or both empty); a reference whose state is gone equals an empty one.
    friend bool operator==(const LuaRef& a, const LuaRef& b) noexcept {
        if (!a.valid() || !b.valid()) return !a.valid() && !b.valid();
        if (a.m_cell == b.m_cell) return true;
        return a.m_cell->link == b.m_cell->link && a.m_cell->identity &&
               a.m_cell->identity == b.m_cell->identity;
    }

protected:
    std::shared_ptr<const Detail::RefCell> m_cell;
};

class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    explicit LuaFunction(LuaRef r) : LuaRef(std::move(r)) {}
    static LuaFunction FromStack(lua_State* L, int index) { return LuaFunction(LuaRef::FromStack(L, index)); }

    // Protected call with the bridge's error handler. R is void, one type, or a std::tuple of types
    // for several results. A Lua error or a result of the wrong type throws LuaError.
    template <class R = void, class... A>
    R Call(const A&... args) const;  // defined in bridge/ProtectedCall.h
};

class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    explicit LuaTable(LuaRef r) : LuaRef(std::move(r)) {}
    static LuaTable FromStack(lua_State* L, int index) { return LuaTable(LuaRef::FromStack(L, index)); }

    // Raw access (no metamethods), so reading a table never runs script code.
    template <class T, class K>
    T Get(const K& key) const;
    template <class K, class V>
    void Set(const K& key, const V& value) const;
    size_t Length() const;
};

template <>
struct Stack<LuaRef> {
    static void Push(lua_State* L, const LuaRef& r) { r.Push(L); }
    static LuaRef Check(lua_State* L, int i) { return LuaRef::FromStack(L, i); }
};
template <>
struct Stack<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& r) { r.Push(L); }
    static LuaFunction Check(lua_State* L, int i) {
        if (!lua_isnoneornil(L, i) && !lua_isfunction(L, i)) ThrowTypeError(L, i, "function");
        return LuaFunction::FromStack(L, i);
    }
};
template <>
struct Stack<LuaTable> {
    static void Push(lua_State* L, const LuaTable& r) { r.Push(L); }
    static LuaTable Check(lua_State* L, int i) {
        if (!lua_isnoneornil(L, i) && !lua_istable(L, i)) ThrowTypeError(L, i, "table");
        return LuaTable::FromStack(L, i);
    }
};

namespace Detail {
lua_State* MainThreadOf(const LuaRef& r);
[[noreturn]] void ThrowDisposed();
[[noreturn]] void ThrowValueError(const ArgError& e);
}  // namespace Detail

template <class T>
T LuaRef::Get() const {
    if (!valid()) Detail::ThrowDisposed();
    lua_State* L = Detail::MainThreadOf(*this);
    Push(L);
    try {
        T v = Stack<T>::Check(L, -1);
        lua_pop(L, 1);
        return v;
    } catch (const ArgError& e) {
        lua_pop(L, 1);
        Detail::ThrowValueError(e);
    }
}

template <class T, class K>
T LuaTable::Get(const K& key) const {
    if (!valid()) Detail::ThrowDisposed();
    lua_State* L = Detail::MainThreadOf(*this);
    Push(L);
    Stack<K>::Push(L, key);
    lua_rawget(L, -2);
    try {
        T v = Stack<T>::Check(L, -1);
        lua_pop(L, 2);
        return v;
    } catch (const ArgError& e) {
        lua_pop(L, 2);
        Detail::ThrowValueError(e);
    }
}

template <class K, class V>
void LuaTable::Set(const K& key, const V& value) const {
    if (!valid()) Detail::ThrowDisposed();
    lua_State* L = Detail::MainThreadOf(*this);
    Push(L);
    Stack<K>::Push(L, key);
    Stack<V>::Push(L, value);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

}  // namespace KestroLua
