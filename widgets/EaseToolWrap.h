#pragma once

namespace KestroLua {
class Registrar;
}

// The class "EaseTool" with its one script function, and its two enumerations, which go into the module
// "EaseTool" that shares the class's table.
struct EaseToolWrap {
    static void Register(KestroLua::Registrar& reg);
};
struct EaseTool_EaseTypeWrap {
    static void Register(KestroLua::Registrar& reg);
};
struct EaseTool_LoopTypeWrap {
    static void Register(KestroLua::Registrar& reg);
};
