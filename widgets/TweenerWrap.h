#pragma once

namespace KestroLua {
class Registrar;
}

// The tween base "Tweener", and its three enumerations, which go into the module "Tweener" that shares the
// class's table.
struct TweenerWrap {
    static void Register(KestroLua::Registrar& reg);
};
struct Tweener_DirectionWrap {
    static void Register(KestroLua::Registrar& reg);
};
struct Tweener_TriggerWrap {
    static void Register(KestroLua::Registrar& reg);
};
struct Tweener_ShakeTypeWrap {
    static void Register(KestroLua::Registrar& reg);
};
