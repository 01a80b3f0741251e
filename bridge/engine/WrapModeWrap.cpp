#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/scene/AnimationTypes.h"

namespace KestroLua {

using namespace KestroEngine;

void WrapModeWrap::Register(Registrar& reg) {
    reg.Enum<WrapMode>("WrapMode")
        .Value("Default", WrapMode::Default)
        .Value("Once", WrapMode::Once)
        .Value("Clamp", WrapMode::Clamp)
        .Value("Loop", WrapMode::Loop)
        .Value("PingPong", WrapMode::PingPong)
        .Value("ClampForever", WrapMode::ClampForever);
}

}  // namespace KestroLua
