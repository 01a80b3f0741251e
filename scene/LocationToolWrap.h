/*
 * Declares the function that adds LocationTool to a Lua registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct LocationToolWrap {
    static void Register(KestroLua::Registrar& reg);
};
