#pragma once

namespace KestroLua {
class Registrar;
}

// The toggle tree for scripts; the callback constructor "UIToggleTreeCallBack" goes into the module
// "UIToggleTree" with the other callback constructors.
struct UIToggleTreeWrap {
    static void Register(KestroLua::Registrar& reg);
    static void RegisterCallbacks(KestroLua::Registrar& reg);
};
