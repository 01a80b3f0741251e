#pragma once

namespace KestroLua {
class Registrar;
}

// "TweenText": Begin, format, digits, isTime and value, besides the members of "Tweener".
struct TweenTextWrap {
    static void Register(KestroLua::Registrar& reg);
};
