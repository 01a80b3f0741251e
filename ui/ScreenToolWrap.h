/*
 * Declares the entry point that registers ScreenTool with the script bridge.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct ScreenToolWrap {
    static void Register(KestroLua::Registrar& reg);
};
