#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenRect": Begin and value, besides the members of "Tweener".
struct TweenRectWrap {
    static void Register(KestroLua::Registrar& reg);
};
