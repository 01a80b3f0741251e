#pragma once

#include "engine/ui/Image.h"

// A disc of `segementCount` rim points around the pivot, radius half the rectangle's width, the sprite
// stretched over the rectangle.
class CircleImage : public KestroEngine::Image {
    KESTRO_COMPONENT(CircleImage)

public:
    CircleImage() = default;

    // Counts below 3 draw 3.
    int segementCount = 64;

protected:
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;
};
