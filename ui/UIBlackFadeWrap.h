/*
 * Declares the hook that adds UIBlackFade's statics to a Lua registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct UIBlackFadeWrap {
    static void Register(KestroLua::Registrar& reg);
};
