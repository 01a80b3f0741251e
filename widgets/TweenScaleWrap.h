#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenScale": Begin and value, besides the members of "Tweener".
struct TweenScaleWrap {
    static void Register(KestroLua::Registrar& reg);
};
