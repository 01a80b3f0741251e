/*
 * Exposes the screen's width, height and dpi to Lua with getters alone; a script changes the size
 * through SetResolution.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Screen.h"

namespace KestroLua {

using namespace KestroEngine;

void ScreenWrap::Register(Registrar& reg) {
    reg.Class<Screen>("Screen")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("dpi", &Screen::dpi)
        .Static<&Screen::SetResolution>("SetResolution");
}

}  // namespace KestroLua
