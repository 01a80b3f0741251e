/*
 * Declares the entry point that registers AudioManager with the script registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct AudioManagerWrap {
    static void Register(KestroLua::Registrar& reg);
};
