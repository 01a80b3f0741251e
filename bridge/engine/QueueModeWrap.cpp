/*
 * Registers the QueueMode enumeration for scripts, pairing each script name with its engine value.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/scene/AnimationTypes.h"

namespace KestroLua {

using namespace KestroEngine;

void QueueModeWrap::Register(Registrar& reg) {
    reg.Enum<QueueMode>("QueueMode")
        .Value("CompleteOthers", QueueMode::CompleteOthers)
        .Value("PlayNow", QueueMode::PlayNow);
}

}  // namespace KestroLua
