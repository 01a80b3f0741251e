/*
 * Exposes the scene-wide ambient light, fog and skybox settings to Lua as static properties of
 * RenderSettings. Most go straight to the engine accessors; fogMode and skybox pass through
 * lambdas that adapt the script's value first. The FogMode enumeration is registered through the
 * class object and not through the registrar.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/render/RenderSettings.h"

namespace KestroLua {

using namespace KestroEngine;

void RenderSettingsWrap::Register(Registrar& reg) {
    // Kept in a variable because the enumeration is added to the same class after the property
    // chain.
    auto cls = reg.Class<RenderSettings>("RenderSettings");
    cls.StaticProperty("ambientLight", &RenderSettings::ambientLight, &RenderSettings::setAmbientLight)
        .StaticProperty("ambientIntensity", &RenderSettings::ambientIntensity,
                        &RenderSettings::setAmbientIntensity)
        .StaticProperty("fog", &RenderSettings::fog, &RenderSettings::setFog)
        .StaticProperty("fogColor", &RenderSettings::fogColor, &RenderSettings::setFogColor)
        .StaticProperty("fogMode", &RenderSettings::fogMode,
                        [](int mode) {
                            // Range check before the cast, as the value arrives as a plain int: 0
                            // and 4 raise an argument error, and the current mode stays unchanged.
                            if (mode < 1 || mode > 3)
                                throw ArgError(1, "FogMode must be 1 to 3, got " + std::to_string(mode));
                            RenderSettings::setFogMode(static_cast<FogMode>(mode));
                        })
        .StaticProperty("fogDensity", &RenderSettings::fogDensity, &RenderSettings::setFogDensity)
        .StaticProperty("fogStartDistance", &RenderSettings::fogStartDistance,
                        &RenderSettings::setFogStartDistance)
        .StaticProperty("fogEndDistance", &RenderSettings::fogEndDistance, &RenderSettings::setFogEndDistance)
        .StaticProperty("skybox", &RenderSettings::skybox,
                        [](ObjectArg<Material> material) { RenderSettings::setSkybox(material.value); });
    cls.Enum<FogMode>("FogMode")
        .Value("Linear", FogMode::Linear)
        .Value("Exponential", FogMode::Exponential)
        .Value("ExponentialSquared", FogMode::ExponentialSquared);
}

}  // namespace KestroLua
