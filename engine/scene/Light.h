#pragma once

#include "engine/core/Component.h"

namespace KestroEngine {

// A scene light. Nothing is lit; a light only decides, by being enabled, whether shadows are cast.
class Light : public Behaviour {
    KESTRO_COMPONENT(Light)

public:
    enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

    Light() = default;

    // The quality setting for shadows of every light; Disable switches cast shadows off.
    static inline ShadowQuality shadowQuality = ShadowQuality::All;
};

}  // namespace KestroEngine
