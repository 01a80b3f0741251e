/*
 * Multiplies the colours already in the mesh, so it works on top of whatever tint the vertices
 * carry when the effect runs.
 */
#include "widgets/ColorScale.h"

#include <cstdint>

#include "engine/core/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/ui/VertexHelper.h"

KESTRO_DEFINE_TYPE(ColorScale, &KestroEngine::BaseMeshEffect::StaticType(),
                   [](auto& t) { t.Field("scale", &ColorScale::scale); })

namespace {

uint8_t Scaled(uint8_t channel, float scale) {
    const float v = static_cast<float>(channel) * scale;
    // Clamp before the cast: a large or NaN product has no whole-number byte.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    // The cast drops the fraction: 101 at scale 0.5 is 50.5 and gives 50, while 200 at 1.5 is 300
    // and was caught above as 255.
    return static_cast<uint8_t>(v);
}

}  // namespace

void ColorScale::ModifyMesh(KestroEngine::VertexHelper& vh) {
    if (!IsActive()) return;
    for (auto& v : vh.vertices()) {
        v.color.r = Scaled(v.color.r, scale);
        v.color.g = Scaled(v.color.g, scale);
        v.color.b = Scaled(v.color.b, scale);
    }
}
