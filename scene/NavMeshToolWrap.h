/*
 * Declares the entry point that registers the navigation queries with Lua.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct NavMeshToolWrap {
    static void Register(KestroLua::Registrar& reg);
};
