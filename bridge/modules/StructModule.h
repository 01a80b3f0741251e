#pragma once

#include <lua.hpp>

// Opens the binary pack/unpack library as the global and module "struct":
// struct.pack(fmt, ...), struct.unpack(fmt, s [, init]), struct.size(fmt).
extern "C" int luaopen_struct(lua_State* L);
