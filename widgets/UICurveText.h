#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/ui/MeshModifier.h"

// A travelling wave over a text: each vertex is lifted by the curve at its phase, the phase advancing per
// vertex and with time. The graphic is rebuilt only when the wave has moved by at least `smooth`.
class UICurveText : public KestroEngine::BaseMeshEffect {
    KESTRO_COMPONENT(UICurveText)

public:
    UICurveText();

    KestroEngine::AnimationCurve curve{{{0, 0, 0, 1}, {1, 1, 1, 0}}};
    float intensity = 10;
    float cycle = 1;  // seconds; 0 or less is set to 1 on the next frame
    float smooth = 0.03f;
    bool ignoreTimeScale = true;
    bool pingPong = false;
    bool reverse = false;
    // The running state.
    float timeElapse = 0;
    float factor = 0;
    float progress = 0;
    float preProgress = 0;
    float tmpProgress = 0;

    void ModifyMesh(KestroEngine::VertexHelper& vh) override;

protected:
    void Update() override;
};
