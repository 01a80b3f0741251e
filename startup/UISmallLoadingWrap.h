/*
 * Declares the hook that hands the small loading indicator's static calls to a script registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct UISmallLoadingWrap {
    static void Register(KestroLua::Registrar& reg);
};
