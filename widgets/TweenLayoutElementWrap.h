#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenLayoutElement": Begin, from and to, besides the members of "Tweener".
struct TweenLayoutElementWrap {
    static void Register(KestroLua::Registrar& reg);
};
