#pragma once

#include "engine/ui/MeshModifier.h"

// Flips the mesh horizontally about the middle of its x extent.
class Mirror : public KestroEngine::BaseMeshEffect {
    KESTRO_COMPONENT(Mirror)

public:
    Mirror() = default;
    void ModifyMesh(KestroEngine::VertexHelper& vh) override;
};
