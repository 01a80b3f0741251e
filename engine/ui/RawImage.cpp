/*
 * Draws a texture as one quad over the graphic's rectangle, with the uv rectangle choosing which
 * part shows. The setters compare first and mark the vertices or the material dirty only on a real
 * change; OnPopulateMesh builds the quad from the current values.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(RawImage, &Graphic::StaticType(), [](auto& t) {
    t.Property("texture", &RawImage::texture, &RawImage::setTexture);
    t.Property("uvRect", &RawImage::uvRect, &RawImage::setUvRect);
})

void RawImage::setTexture(Ref<Texture> t) {
    if (m_Texture == t) return;
    m_Texture = std::move(t);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::setUvRect(const Rect& r) {
    if (m_UVRect == r) return;
    m_UVRect = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!m_Texture || !rt) return;
    const float w = static_cast<float>(m_Texture->width()) * m_UVRect.width;
    const float h = static_cast<float>(m_Texture->height()) * m_UVRect.height;
    // Joining the anchors takes the parent's size out of the rectangle, so the size delta becomes
    // the full size: a 256-pixel width with a uv width of 0.5 gives 128.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({w, h});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = m_Color;
    const Rect& uv = m_UVRect;
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace KestroEngine
