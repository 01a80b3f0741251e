#pragma once

#include "engine/ui/Image.h"

// A five-spoke radar chart over the image's rectangle: a fan from the centre to five spoke ends, each at a
// fraction (0..1) of the way to its edge point, the sprite mapped through the same fractions.
class UIRadar5D : public KestroEngine::Image {
    KESTRO_COMPONENT(UIRadar5D)

public:
    UIRadar5D() = default;

    float top = 1;
    float topRight = 1;
    float bottomRight = 1;
    float bottomLeft = 1;
    float topLeft = 1;
    // How far the lower spokes sit from the centre towards the sides, and the side spokes towards the top.
    float m_controlPointH = 0.5f;
    float m_controlPointV = 0.5f;

protected:
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;
};
