#pragma once

#include "engine/core/Component.h"

namespace KestroEngine {

// Draws its object's mesh filter; nothing is rasterised, so it is only its enabled flag.
class MeshRenderer : public Behaviour {
    KESTRO_COMPONENT(MeshRenderer)
};

}  // namespace KestroEngine
