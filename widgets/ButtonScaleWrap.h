/*
 * Declares the hook that registers ButtonScale with the script registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct ButtonScaleWrap {
    static void Register(KestroLua::Registrar& reg);
};
