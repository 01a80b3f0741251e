#pragma once

namespace KestroLua {
class Registrar;
}

struct UnitWrap {
    static void Register(KestroLua::Registrar& reg);
    // "Unit.UnitEvent", made from a Lua function.
    static void RegisterCallbacks(KestroLua::Registrar& reg);
};
