#pragma once

#include "engine/scene/Renderer.h"

namespace KestroEngine {

// Draws its object's mesh filter with its material; nothing is rasterised.
class MeshRenderer : public Renderer {
    KESTRO_COMPONENT(MeshRenderer)

public:
    MeshRenderer() = default;
    // The bounds of the mesh filter's mesh on the same object.
    Bounds localBounds() const override;
};

}  // namespace KestroEngine
