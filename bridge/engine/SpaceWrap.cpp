/*
 * Registers the Space enumeration, World and Self, for scripts to pass to engine calls.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/core/Space.h"

namespace KestroLua {

using namespace KestroEngine;

void SpaceWrap::Register(Registrar& reg) {
    reg.Enum<Space>("Space").Value("World", Space::World).Value("Self", Space::Self);
}

}  // namespace KestroLua
