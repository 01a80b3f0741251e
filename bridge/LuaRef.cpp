#include "bridge/LuaRef.h"

#include "bridge/LuaState.h"

namespace KestroLua {

namespace Detail {

void RefLink::Release(int ref) {
    std::lock_guard lock(mutex);
    pending.push_back(ref);
}

std::vector<int> RefLink::TakePending() {
    std::vector<int> out;
    std::lock_guard lock(mutex);
    out.swap(pending);
    return out;
}

RefCell::RefCell(int r, int t, const void* id, std::shared_ptr<RefLink> l)
    : ref(r), type(t), identity(id), link(std::move(l)) {
    link->live.fetch_add(1, std::memory_order_relaxed);
}

RefCell::~RefCell() {
    link->live.fetch_sub(1, std::memory_order_relaxed);
    link->Release(ref);
}

lua_State* MainThreadOf(const LuaRef& r) {
    return r.state()->L();
}

void ThrowDisposed() {
    throw LuaError("the Lua value has been disposed");
}

void ThrowValueError(const ArgError& e) {
    throw LuaError(e.detail());
}

}  // namespace Detail

LuaRef LuaRef::FromStack(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    LuaState& state = LuaState::From(L);
    const int type = lua_type(L, index);
    const void* identity = lua_topointer(L, index);
    lua_pushvalue(L, index);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    LuaRef r;
    r.m_cell = std::make_shared<const Detail::RefCell>(ref, type, identity, state.refLink());
    return r;
}

size_t LuaTable::Length() const {
    if (!valid()) return 0;
    lua_State* L = Detail::MainThreadOf(*this);
    Push(L);
    const size_t n = lua_objlen(L, -1);
    lua_pop(L, 1);
    return n;
}

}  // namespace KestroLua
