#include "widgets/UICurveText.h"

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/VertexHelper.h"
#include "widgets/AnimationCurveField.h"

using KestroEngine::Mathf;

KESTRO_DEFINE_TYPE(UICurveText, &KestroEngine::BaseMeshEffect::StaticType(), [](auto& t) {
    t.Field("curve", &UICurveText::curve);
    t.Field("intensity", &UICurveText::intensity);
    t.Field("cycle", &UICurveText::cycle);
    t.Field("smooth", &UICurveText::smooth);
    t.Field("ignoreTimeScale", &UICurveText::ignoreTimeScale);
    t.Field("pingPong", &UICurveText::pingPong);
    t.Field("reverse", &UICurveText::reverse);
})

UICurveText::UICurveText() {
    SetFrameHooks(kUpdate);
}

void UICurveText::Update() {
    BaseMeshEffect::Update();
    timeElapse += ignoreTimeScale ? KestroEngine::Time::unscaledDeltaTime() : KestroEngine::Time::deltaTime();
    if (cycle <= 0) cycle = 1;
    factor = pingPong ? Mathf::PingPong(timeElapse, cycle) : Mathf::Repeat(timeElapse, cycle);
    progress = factor / cycle;
    if (reverse) progress = 1 - progress;
    if (Mathf::Abs(progress - preProgress) >= smooth) {
        preProgress = progress;
        SetGraphicDirty();
    }
}

void UICurveText::ModifyMesh(KestroEngine::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = vh.vertices();
    const float n = static_cast<float>(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        const float t = static_cast<float>(i) / n + progress;
        const float phase = pingPong ? Mathf::PingPong(t, 1) : Mathf::Repeat(t, 1);
        tmpProgress = curve.Evaluate(phase);
        verts[i].position.y += Mathf::Lerp(-intensity, intensity, tmpProgress);
    }
}
