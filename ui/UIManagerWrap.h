/*
 * Declares the function that registers UIManager with the Lua bridge.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct UIManagerWrap {
    static void Register(KestroLua::Registrar& reg);
};
