/*
 * Builds the KeyCode enum for scripts by looping over the engine's own list of names and codes.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/core/KeyCode.h"

namespace KestroLua {

using namespace KestroEngine;

void KeyCodeWrap::Register(Registrar& reg) {
    auto keys = reg.Enum<KeyCode>("KeyCode");
    for (const KeyCodeName& key : AllKeyCodes()) keys.Value(key.enumName, key.code);
}

}  // namespace KestroLua
