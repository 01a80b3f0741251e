#include "widgets/UIVariantImage.h"

#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

KESTRO_DEFINE_TYPE(UIVariantImage, &KestroEngine::Image::StaticType(), [](auto& t) {
    t.Field("bottomLeftX", &UIVariantImage::bottomLeftX);
    t.Field("bottomLeftY", &UIVariantImage::bottomLeftY);
    t.Field("topLeftX", &UIVariantImage::topLeftX);
    t.Field("topLeftY", &UIVariantImage::topLeftY);
    t.Field("topRightX", &UIVariantImage::topRightX);
    t.Field("topRightY", &UIVariantImage::topRightY);
    t.Field("bottomRightX", &UIVariantImage::bottomRightX);
    t.Field("bottomRightY", &UIVariantImage::bottomRightY);
})

void UIVariantImage::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    Image::OnPopulateMesh(vh);
    auto& verts = vh.vertices();
    // A mesh without four corners (a filled image at zero fill) has nothing to move.
    if (verts.size() < 4) return;
    const KestroEngine::Rect r = rectTransform()->rect();
    const float offsets[4][2] = {{bottomLeftX, bottomLeftY},
                                 {topLeftX, topLeftY},
                                 {topRightX, topRightY},
                                 {bottomRightX, bottomRightY}};
    for (int i = 0; i < 4; ++i) {
        verts[size_t(i)].position.x += r.width * offsets[i][0];
        verts[size_t(i)].position.y += r.height * offsets[i][1];
    }
}
