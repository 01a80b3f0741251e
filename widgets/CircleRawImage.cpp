/*
 * Draws a raw image as a disc through CircleMesh::Build, from its rectangle, uv rectangle and
 * colour.
 */
#include "widgets/CircleRawImage.h"

#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "widgets/CircleMesh.h"

KESTRO_DEFINE_TYPE(CircleRawImage, &KestroEngine::RawImage::StaticType(),
                   [](auto& t) { t.Field("segementCount", &CircleRawImage::segementCount); })

void CircleRawImage::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    const KestroEngine::Rect uv = uvRect();
    const KestroEngine::Rect r = rectTransform()->rect();
    // Build takes the uv as two corners, so the rectangle is passed as minimum and maximum, not as
    // position and size.
    CircleMesh::Build(vh, r.width, r.height, {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()}, segementCount,
                      m_Color);
}
