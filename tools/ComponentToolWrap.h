/*
 * Declares the entry point that registers ComponentTool for Lua scripts.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct ComponentToolWrap {
    static void Register(KestroLua::Registrar& reg);
};
