#pragma once

namespace KestroLua {
class LuaState;
class Registrar;
}  // namespace KestroLua

class LuaManagerWrap {
public:
    static void Register(KestroLua::Registrar& reg);
    // The host's globals SetMotionBase and Quit.
    static void RegisterGlobals(KestroLua::LuaState& state);
};
