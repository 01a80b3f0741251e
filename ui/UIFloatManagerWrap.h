#pragma once

namespace KestroLua {
class Registrar;
}

// The floating layer as the static table "UIFloatManager".
struct UIFloatManagerWrap {
    static void Register(KestroLua::Registrar& reg);
};
