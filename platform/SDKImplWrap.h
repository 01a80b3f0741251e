/*
 * Declares one static entry point that takes the script registrar by reference.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct SDKImplWrap {
    static void Register(KestroLua::Registrar& reg);
};
