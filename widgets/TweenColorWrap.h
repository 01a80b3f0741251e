#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenColor": Begin, includeChildren and value, besides the members of "Tweener".
struct TweenColorWrap {
    static void Register(KestroLua::Registrar& reg);
};
