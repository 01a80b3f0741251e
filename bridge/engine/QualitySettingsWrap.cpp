/*
 * Exposes the static QualitySettings accessors to Lua, so scripts use them on the class without an
 * instance. Most settings are bound straight to their engine getter and setter; names has a getter
 * alone, and the quality level is read and changed through a pair of functions.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/core/QualitySettings.h"

namespace KestroLua {

using namespace KestroEngine;

void QualitySettingsWrap::Register(Registrar& reg) {
    reg.Class<QualitySettings>("QualitySettings")
        .StaticProperty("names", &QualitySettings::names)
        .Static<&QualitySettings::GetQualityLevel>("GetQualityLevel")
        .Static<&QualitySettings::SetQualityLevel>("SetQualityLevel")
        .StaticProperty("blendWeights", &QualitySettings::blendWeights,
                        [](int weights) {
                            // Scripts hand over a plain int, so it is checked before the cast to
                            // BlendWeights. 1, 2 and 4 pass; 3 or 0 raises an argument error and
                            // leaves the setting as it was.
                            if (weights != 1 && weights != 2 && weights != 4)
                                throw ArgError(1, "BlendWeights expected, got " + std::to_string(weights));
                            QualitySettings::setBlendWeights(static_cast<BlendWeights>(weights));
                        })
        .StaticProperty("antiAliasing", &QualitySettings::antiAliasing, &QualitySettings::setAntiAliasing)
        .StaticProperty("vSyncCount", &QualitySettings::vSyncCount, &QualitySettings::setVSyncCount)
        .StaticProperty("pixelLightCount", &QualitySettings::pixelLightCount,
                        &QualitySettings::setPixelLightCount)
        .StaticProperty("shadowDistance", &QualitySettings::shadowDistance,
                        &QualitySettings::setShadowDistance);
}

}  // namespace KestroLua
