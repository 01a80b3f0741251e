#pragma once

#include "engine/ui/RawImage.h"

// The disc of CircleImage over a raw image: the uv rectangle takes the sprite's place.
class CircleRawImage : public KestroEngine::RawImage {
    KESTRO_COMPONENT(CircleRawImage)

public:
    CircleRawImage() = default;

    // Counts below 3 draw 3.
    int segementCount = 64;

protected:
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;
};
