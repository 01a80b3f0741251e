#pragma once

namespace KestroLua {
class Registrar;
}

struct UILoadingWrap {
    static void Register(KestroLua::Registrar& reg);
};
