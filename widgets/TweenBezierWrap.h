#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenBezier": Begin, p0 to p3, isWorld and target, besides the members of "Tweener".
struct TweenBezierWrap {
    static void Register(KestroLua::Registrar& reg);
};
