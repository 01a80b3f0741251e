/*
 * Registers the light's settings by name as properties. They are written through the setters, so
 * the limits hold here too: a spotAngle of 200 becomes 179, and a negative intensity becomes 0.
 */
#include "engine/core/Serialization.h"
#include "engine/scene/Light.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Light, &Behaviour::StaticType(), [](auto& t) {
    t.Property("type", &Light::type, &Light::setType);
    t.Property("color", &Light::color, &Light::setColor);
    t.Property("intensity", &Light::intensity, &Light::setIntensity);
    t.Property("range", &Light::range, &Light::setRange);
    t.Property("spotAngle", &Light::spotAngle, &Light::setSpotAngle);
    t.Property("shadows", &Light::shadows, &Light::setShadows);
    t.Property("cullingMask", &Light::cullingMask, &Light::setCullingMask);
})

}  // namespace KestroEngine
