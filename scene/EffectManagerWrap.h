/*
 * Declares the entry point that exposes EffectManager to a Lua registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

class EffectManagerWrap {
public:
    static void Register(KestroLua::Registrar& reg);
};
