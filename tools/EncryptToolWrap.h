/*
 * Forward-declares Registrar, so including this does not pull in the bridge.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct EncryptToolWrap {
    static void Register(KestroLua::Registrar& reg);
};
