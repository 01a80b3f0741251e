/*
 * Declares the function that registers the UIScriptGeneric window class with a Lua registrar, for
 * which a forward declaration is enough.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

class UIScriptGenericWrap {
public:
    static void Register(KestroLua::Registrar& reg);
};
