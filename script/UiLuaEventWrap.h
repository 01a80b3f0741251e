#pragma once

namespace KestroLua {
class Registrar;
}

class UiLuaEventWrap {
public:
    static void Register(KestroLua::Registrar& reg);
};
