#pragma once

#include <nlohmann/json.hpp>

#include "bridge/Stack.h"

namespace KestroLua {

// JSON values as plain Lua values and tables. Objects become string-keyed tables, arrays 1-based
// sequences; null inside a container is lua-cjson's null (a null light userdata) so arrays keep
// their length, and nil at the top. From Lua, a table whose keys are exactly 1..n is an array,
// an empty table an object.
template <>
struct Stack<nlohmann::json> {
    static constexpr int kMaxDepth = 64;
    static void Push(lua_State* L, const nlohmann::json& j);
    static nlohmann::json Check(lua_State* L, int i);
};

}  // namespace KestroLua
