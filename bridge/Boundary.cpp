#include "bridge/Boundary.h"

#include <cxxabi.h>

#include "bridge/LuaState.h"

namespace KestroLua::Detail {

bool IsForeignException() noexcept {
    return abi::__cxa_current_exception_type() == nullptr;
}

void RecordHostException(lua_State* L, std::exception_ptr e, const char* what) noexcept {
    LuaState::From(L).RecordHostException(std::move(e), what);
}

int RaiseArgError(lua_State* L, int index) {
    return luaL_argerror(L, index, lua_tostring(L, -1));
}

int RaiseCountError(lua_State* L, int expectedMin, int expectedMax, int got) {
    lua_Debug ar;
    const char* name = "?";
    if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar) && ar.name) name = ar.name;
    if (expectedMin == expectedMax)
        return luaL_error(L, "wrong number of arguments to '%s' (%d expected, got %d)", name, expectedMin,
                          got);
    return luaL_error(L, "wrong number of arguments to '%s' (%d to %d expected, got %d)", name, expectedMin,
                      expectedMax, got);
}

int RaiseHostError(lua_State* L) {
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
    return lua_error(L);
}

}  // namespace KestroLua::Detail
