#pragma once

#include <string_view>

namespace KestroLua::BaseScript {

// The bridge's own Lua, compiled in. Each chunk receives the natives table; the last returns the
// beat handlers { Update, LateUpdate, FixedUpdate }.
std::string_view ValueTypes();
std::string_view Runtime();

}  // namespace KestroLua::BaseScript
