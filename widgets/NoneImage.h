#pragma once

#include "engine/ui/Image.h"

// An image that draws nothing unless `showImage` is set, but still catches touches over its rectangle.
class NoneImage : public KestroEngine::Image {
    KESTRO_COMPONENT(NoneImage)

public:
    NoneImage() = default;

    bool showImage = false;

protected:
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;
};
