/*
 * Registers the LightType enum, giving scripts names for four kinds of light, on the registrar
 * itself rather than under the Light class.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/scene/Light.h"

namespace KestroLua {

using namespace KestroEngine;

void LightTypeWrap::Register(Registrar& reg) {
    reg.Enum<LightType>("LightType")
        .Value("Spot", LightType::Spot)
        .Value("Directional", LightType::Directional)
        .Value("Point", LightType::Point)
        .Value("Area", LightType::Area);
}

}  // namespace KestroLua
