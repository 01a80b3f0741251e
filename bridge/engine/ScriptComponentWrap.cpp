/*
 * Registers ScriptComponent on top of Behaviour, adding a single method for stopping its routines.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/ScriptComponent.h"

namespace KestroLua {

using namespace KestroEngine;

void ScriptComponentWrap::Register(Registrar& reg) {
    reg.Class<ScriptComponent, Behaviour>("ScriptComponent")
        .Method("StopAllRoutines", &ScriptComponent::StopAllRoutines);
}

}  // namespace KestroLua
