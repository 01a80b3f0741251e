#pragma once

#include <lua.hpp>

// The metamethods every class shares; the registry builds class tables around them.
namespace KestroLua::Metamethods {

// (object, key): the member; properties are read. Upvalue 1: members. The Lua __index of classes with
// properties calls it for the keys that are properties.
int ObjectIndex(lua_State* L);
int ObjectNewIndex(lua_State* L);  // upvalue 1: members
int ObjectGc(lua_State* L);
int ObjectEq(lua_State* L);
int ObjectToString(lua_State* L);
int ClassIndex(lua_State* L);     // upvalues: statics, members, base class table or nil
int ClassNewIndex(lua_State* L);  // upvalue 1: statics
int ClassCall(lua_State* L);      // upvalue 1: class name
int ClassToString(lua_State* L);  // upvalue 1: class name

}  // namespace KestroLua::Metamethods
