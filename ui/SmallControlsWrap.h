/*
 * Declares the script registration entry points for two small UI controls.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct UIDragDropObjectWrap {
    static void Register(KestroLua::Registrar& reg);
};

struct UISliderWrap {
    static void Register(KestroLua::Registrar& reg);
};
