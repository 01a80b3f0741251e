#include "widgets/AlignmentTopFirstVertex.h"

#include "engine/core/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/ui/VertexHelper.h"

KESTRO_DEFINE_TYPE(AlignmentTopFirstVertex, &KestroEngine::BaseMeshEffect::StaticType(), [](auto& t) {
    t.Field("target", &AlignmentTopFirstVertex::target);
    t.Field("offsetY", &AlignmentTopFirstVertex::offsetY);
})

void AlignmentTopFirstVertex::ModifyMesh(KestroEngine::VertexHelper& vh) {
    if (!target) return;
    const float x = target->anchoredPosition().x;
    float y = 0;
    const auto& verts = vh.vertices();
    if (IsActive() && verts.size() > 3) {
        for (size_t q = 0; q < verts.size() / 4; ++q) {
            const float topY = verts[4 * q + 1].position.y;
            const float bottomY = verts[4 * q + 2].position.y;
            if (topY - bottomY > KestroEngine::Mathf::Epsilon) {
                y = topY + offsetY;
                break;
            }
        }
    }
    target->setAnchoredPosition({x, y});
}
