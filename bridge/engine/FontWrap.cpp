#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/ui/Font.h"

namespace KestroLua {

using namespace KestroEngine;

void FontWrap::Register(Registrar& reg) {
    reg.Class<Font, Object>("Font")
        .Factory([](const std::string& name) { return Font::Named(name); })
        .Static("Named", &Font::Named);
}

}  // namespace KestroLua
