#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenAlpha": Begin and value, besides the members of "Tweener".
struct TweenAlphaWrap {
    static void Register(KestroLua::Registrar& reg);
};
