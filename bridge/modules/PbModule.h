#pragma once

#include <lua.hpp>

// Opens the protocol-buffer codec as the global and module "pb":
//   pb.load(descriptorSetBytes)      -> true | false, error text
//   pb.encode(typeName, table)       -> bytes (a Lua error for a value that does not fit its field)
//   pb.decode(typeName, bytes)       -> table | nil, error text
//   pb.type(name)                    -> ".full.Name", "Name", "message" | "enum"; nil when unknown
//   pb.fields(messageName)           -> { {name=, number=, type=, label=}, ... } in number order; nil when
//   unknown pb.enum(enumName, nameOrNumber)  -> the number for a name, the name for a number; nil when
//   unknown
// Type names may be given with or without the leading dot. All loaded sets share one schema per state.
extern "C" int luaopen_pb(lua_State* L);
