#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenPosition": Begin, from, to, tweenDirection and value, besides the members of "Tweener".
struct TweenPositionWrap {
    static void Register(KestroLua::Registrar& reg);
};
