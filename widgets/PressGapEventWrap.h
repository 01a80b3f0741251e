/*
 * Declares the entry point that registers PressGapEvent with Lua.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct PressGapEventWrap {
    static void Register(KestroLua::Registrar& reg);
};
