#pragma once

#include "engine/ui/Image.h"

// An image whose four corners move by fractions of its rectangle's size. Only the first four vertices
// move, which are the corners of a simple image (bottom-left, top-left, top-right, bottom-right).
class UIVariantImage : public KestroEngine::Image {
    KESTRO_COMPONENT(UIVariantImage)

public:
    UIVariantImage() = default;

    float bottomLeftX = 0;
    float bottomLeftY = 0;
    float topLeftX = 0;
    float topLeftY = 0;
    float topRightX = 0;
    float topRightY = 0;
    float bottomRightX = 0;
    float bottomRightY = 0;

protected:
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;
};
