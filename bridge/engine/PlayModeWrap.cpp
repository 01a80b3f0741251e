/*
 * Registers the PlayMode enumeration for scripts, pairing each script name with its engine value.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/scene/AnimationTypes.h"

namespace KestroLua {

using namespace KestroEngine;

void PlayModeWrap::Register(Registrar& reg) {
    reg.Enum<PlayMode>("PlayMode")
        .Value("StopSameLayer", PlayMode::StopSameLayer)
        .Value("StopAll", PlayMode::StopAll);
}

}  // namespace KestroLua
