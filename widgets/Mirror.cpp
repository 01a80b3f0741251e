#include "widgets/Mirror.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/ui/VertexHelper.h"

KESTRO_DEFINE_TYPE(Mirror, &KestroEngine::BaseMeshEffect::StaticType(), [](auto&) {})

void Mirror::ModifyMesh(KestroEngine::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = vh.vertices();
    if (verts.empty()) return;
    float lo = verts[0].position.x, hi = lo;
    for (const auto& v : verts) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
    const float m = (hi + lo) * 0.5f;
    for (auto& v : verts) v.position.x = m - (v.position.x - m);
}
