/*
 * Exposes a light's settings to scripts as readable and writable properties, with the LightShadows
 * enum registered under the class. The type setter is the one wrapped here, so that a script's
 * number is checked before it becomes a LightType.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/scene/Light.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

LightType TypeArg(int type) {
    // Both -1 and 4 throw, with the number in the message; the cast below does no check of its
    // own.
    if (type < 0 || type > 3) throw ArgError(1, "LightType must be 0 to 3, got " + std::to_string(type));
    return static_cast<LightType>(type);
}

}  // namespace

void LightWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Light, Behaviour>("Light");
    cls.Property("type", &Light::type, [](Light& l, int type) { l.setType(TypeArg(type)); })
        .Property("color", &Light::color, &Light::setColor)
        .Property("intensity", &Light::intensity, &Light::setIntensity)
        .Property("range", &Light::range, &Light::setRange)
        .Property("spotAngle", &Light::spotAngle, &Light::setSpotAngle)
        .Property("shadows", &Light::shadows, &Light::setShadows)
        .Property("cullingMask", &Light::cullingMask, &Light::setCullingMask);
    cls.Enum<LightShadows>("LightShadows")
        .Value("None", LightShadows::None)
        .Value("Hard", LightShadows::Hard)
        .Value("Soft", LightShadows::Soft);
}

}  // namespace KestroLua
