#pragma once

#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

namespace KestroLua {

// The readable properties of the object at index, as the bridge registered them: (name, text) pairs, the
// object's own class first, then its bases, each in registration order. A value reads as Lua's tostring
// of it ("null" for nil); a getter that fails reads as its error's text. Empty for a value that is no
// live object.
std::vector<std::pair<std::string, std::string>> ReadableProperties(lua_State* L, int index);

}  // namespace KestroLua
