/*
 * Declares the hook that adds UIBase to a Lua registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct UIBaseWrap {
    static void Register(KestroLua::Registrar& reg);
};
