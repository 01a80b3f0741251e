#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenRotation": Begin, besides the members of "Tweener".
struct TweenRotationWrap {
    static void Register(KestroLua::Registrar& reg);
};
