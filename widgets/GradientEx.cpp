#include "widgets/GradientEx.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/ui/VertexHelper.h"
#include "widgets/AnimationCurveField.h"

using KestroEngine::Color;

KESTRO_DEFINE_TYPE(GradientEx, &KestroEngine::BaseMeshEffect::StaticType(), [](auto& t) {
    t.Field("horizontal", &GradientEx::horizontal);
    t.Field("colorFrom", &GradientEx::colorFrom);
    t.Field("colorTo", &GradientEx::colorTo);
    t.Field("curve", &GradientEx::curve);
})

void GradientEx::ModifyMesh(KestroEngine::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = vh.vertices();
    if (verts.empty()) return;
    auto key = [this](const KestroEngine::UIVertex& v) { return horizontal ? -v.position.x : v.position.y; };
    float lo = key(verts[0]), hi = lo;
    for (const auto& v : verts) lo = std::min(lo, key(v)), hi = std::max(hi, key(v));
    const float range = hi - lo;
    for (auto& v : verts) {
        // No extent: every vertex is at the "from" end rather than a division by zero.
        const float t = curve.Evaluate(range > 0 ? (key(v) - lo) / range : 1.0f);
        const Color g = Color::Lerp(colorTo, colorFrom, t);
        v.color = KestroEngine::Color32(Color(v.color) * g);
    }
}
