#pragma once

#include <lua.hpp>

// Entry points of the native Lua modules linked into the bridge.
extern "C" {
int luaopen_pb(lua_State* L);
int luaopen_struct(lua_State* L);
int luaopen_lpeg(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}
