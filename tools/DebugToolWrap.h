#pragma once

namespace KestroLua {
class Registrar;
}

struct DebugToolWrap {
    static void Register(KestroLua::Registrar& reg);
};
