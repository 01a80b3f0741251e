/*
 * Declares the entry point that exposes CameraManager to a Lua registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct CameraManagerWrap {
    static void Register(KestroLua::Registrar& reg);
};
