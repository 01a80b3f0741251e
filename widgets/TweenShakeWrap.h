#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenShake": Begin, target (read only) and value, besides the members of "Tweener".
struct TweenShakeWrap {
    static void Register(KestroLua::Registrar& reg);
};
