#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"

// Places `target` at the top of the first glyph with height of the text on this object, `offsetY` above
// it (y 0 when there is none); the target keeps its x. The text's quads are top-left, top-right,
// bottom-right, bottom-left, and the y is written as the target's anchored y unchanged.
class AlignmentTopFirstVertex : public KestroEngine::BaseMeshEffect {
    KESTRO_COMPONENT(AlignmentTopFirstVertex)

public:
    AlignmentTopFirstVertex() = default;
    KestroEngine::Ref<KestroEngine::RectTransform> target;
    float offsetY = 2;
    void ModifyMesh(KestroEngine::VertexHelper& vh) override;
};
