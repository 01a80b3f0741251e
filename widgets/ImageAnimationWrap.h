#pragma once

namespace KestroLua {
class Registrar;
}

struct ImageAnimationWrap {
    static void Register(KestroLua::Registrar& reg);
};
