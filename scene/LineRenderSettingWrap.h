/*
 * Declares the function that adds LineRenderSetting to a Lua registrar.
 */
#pragma once

namespace KestroLua {
class Registrar;
}

struct LineRenderSettingWrap {
    static void Register(KestroLua::Registrar& reg);
};
