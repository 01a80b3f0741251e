#pragma once

#include <lua.hpp>

#include "bridge/Stack.h"
#include "engine/ui/Dropdown.h"

namespace KestroLua {

// A dropdown option is a Lua table { text = string or nil, image = sprite or nil } with the metatable of
// "KestroEngine.UI.Dropdown.OptionData". Where an option is expected a plain string (its text) or a sprite
// (its image) does as well, so AddOptions takes a list of any of the three.
template <>
struct Stack<KestroEngine::Dropdown::OptionData> {
    static void Push(lua_State* L, const KestroEngine::Dropdown::OptionData& option);
    static KestroEngine::Dropdown::OptionData Check(lua_State* L, int i);
};

}  // namespace KestroLua
