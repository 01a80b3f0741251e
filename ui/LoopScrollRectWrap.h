#pragma once

namespace KestroLua {
class Registrar;
}

// The loop scroll list for scripts; its onValueChanged is reached through UiLuaEvent.
struct LoopScrollRectWrap {
    static void Register(KestroLua::Registrar& reg);
};
