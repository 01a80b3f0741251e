#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/ui/MeshModifier.h"

// A two-colour gradient over the mesh, shaped by a curve: vertically `colorFrom` at the top and `colorTo`
// at the bottom, horizontally `colorFrom` at the left and `colorTo` at the right, multiplied into each
// vertex's own colour. A mesh without extent along the gradient is coloured as its top (or left) end.
class GradientEx : public KestroEngine::BaseMeshEffect {
    KESTRO_COMPONENT(GradientEx)

public:
    GradientEx() = default;
    bool horizontal = false;
    KestroEngine::Color colorFrom = KestroEngine::Color::white();
    KestroEngine::Color colorTo = KestroEngine::Color::black();
    KestroEngine::AnimationCurve curve{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
    void ModifyMesh(KestroEngine::VertexHelper& vh) override;
};
