#pragma once

namespace KestroLua {
class Registrar;
}

// "ToggleTween": DoToggle and the field group.
struct ToggleTweenWrap {
    static void Register(KestroLua::Registrar& reg);
};
