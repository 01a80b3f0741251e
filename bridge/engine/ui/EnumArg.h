#pragma once

#include <string>

#include "bridge/LuaError.h"

namespace KestroLua {

// An enumeration value from a script, refused when outside 0..last: the engine indexes tables and picks
// branches by these, so a stray number must not reach it. `arg` is the argument's position (a property's
// value is reported by name, whatever its position).
template <class E>
E EnumInRange(int value, int last, const char* what, int arg = 1) {
    if (value < 0 || value > last)
        throw ArgError(arg, std::string(what) + " must be 0 to " + std::to_string(last) + ", got " +
                                std::to_string(value));
    return static_cast<E>(value);
}

}  // namespace KestroLua
