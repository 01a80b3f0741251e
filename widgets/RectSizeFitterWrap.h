/*
 * Declares the entry point that registers RectSizeFitter with Lua.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct RectSizeFitterWrap {
    static void Register(KestroLua::Registrar& reg);
};
