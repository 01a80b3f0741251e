/*
 * Draws an image as a disc by handing the rectangle's size, the sprite's outer uv and the colour
 * to CircleMesh::Build.
 */
#include "widgets/CircleImage.h"

#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "widgets/CircleMesh.h"

KESTRO_DEFINE_TYPE(CircleImage, &KestroEngine::Image::StaticType(),
                   [](auto& t) { t.Field("segementCount", &CircleImage::segementCount); })

void CircleImage::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    const KestroEngine::Sprite* sprite = activeSprite();
    // Without a sprite all four uv values are 0, so each vertex samples the same texture point.
    const KestroEngine::Vector4 uv =
        sprite ? KestroEngine::ImageMesh::Describe(sprite).outerUV : KestroEngine::Vector4{};
    const KestroEngine::Rect r = rectTransform()->rect();
    CircleMesh::Build(vh, r.width, r.height, uv, segementCount, m_Color);
}
