#pragma once

#include "engine/ui/MeshModifier.h"

// Scales the red, green and blue of every vertex colour (whole numbers, clamped to 0..255); alpha stays.
class ColorScale : public KestroEngine::BaseMeshEffect {
    KESTRO_COMPONENT(ColorScale)

public:
    ColorScale() = default;
    float scale = 1;
    void ModifyMesh(KestroEngine::VertexHelper& vh) override;
};
