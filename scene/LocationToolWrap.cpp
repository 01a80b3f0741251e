/*
 * Registers LocationTool with the Lua bridge: Start and Stop become static functions, and the
 * state and reading getters become static properties.
 */
#include "scene/LocationToolWrap.h"

#include "bridge/Bridge.h"
#include "scene/LocationTool.h"

void LocationToolWrap::Register(KestroLua::Registrar& reg) {
    // No base class is named because LocationTool derives from nothing. The properties are given a
    // getter and no setter.
    reg.Class<LocationTool>("LocationTool")
        .Static<&LocationTool::Start>("Start")
        .Static<&LocationTool::Stop>("Stop")
        .StaticProperty("isEnabledByUser", &LocationTool::isEnabledByUser)
        .StaticProperty("status", &LocationTool::status)
        .StaticProperty("latitude", &LocationTool::latitude)
        .StaticProperty("longitude", &LocationTool::longitude)
        .StaticProperty("altitude", &LocationTool::altitude)
        .StaticProperty("horizontalAccuracy", &LocationTool::horizontalAccuracy)
        .StaticProperty("verticalAccuracy", &LocationTool::verticalAccuracy)
        .StaticProperty("timestamp", &LocationTool::timestamp);
}
