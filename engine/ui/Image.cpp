/*
 * Draws a sprite in one of four ways and reports the sizes that layout can ask for. Setters store
 * a changed value and mark the graphic dirty; the later rebuild reaches OnPopulateMesh, which
 * converts borders and tile sizes from sprite pixels to canvas units and hands them to the
 * ImageMesh builder for the current type. Sizes and mesh both go through activeSprite and
 * pixelsPerUnit, so an override sprite or a new canvas scale affects them alike.
 */
#include "engine/ui/Image.h"

#include "engine/core/Serialization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Image, &Graphic::StaticType(), [](auto& t) {
    t.Property("sprite", &Image::sprite, &Image::setSprite);
    t.Property("type", &Image::type, &Image::setType);
    t.Property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect);
    t.Property("fillCenter", &Image::fillCenter, &Image::setFillCenter);
    t.Property("fillMethod", &Image::fillMethod, &Image::setFillMethod);
    t.Property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    t.Property("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise);
    t.Property("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin);
    t.Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
               &Image::setPixelsPerUnitMultiplier);
})

void Image::setSprite(Ref<Sprite> s) {
    if (m_Sprite == s) return;
    m_Sprite = std::move(s);
    SetAllDirty();
}

void Image::setOverrideSprite(Ref<Sprite> s) {
    if (m_OverrideSprite == s) return;
    m_OverrideSprite = std::move(s);
    SetAllDirty();
}

Sprite* Image::activeSprite() const {
    // The override wins without touching m_Sprite, so clearing it brings the normal sprite back.
    if (m_OverrideSprite) return m_OverrideSprite.get();
    return m_Sprite ? m_Sprite.get() : nullptr;
}

// The last argument names the method that marks the change: the type also alters the preferred
// size and so dirties everything, while the other settings alter only vertices.
#define KESTRO_IMAGE_SETTER(name, field, Type, dirty) \
    void Image::name(Type v) {                        \
        if (field == v) return;                       \
        field = v;                                    \
        dirty();                                      \
    }
KESTRO_IMAGE_SETTER(setType, m_Type, Type, SetAllDirty)
KESTRO_IMAGE_SETTER(setPreserveAspect, m_PreserveAspect, bool, SetVerticesDirty)
KESTRO_IMAGE_SETTER(setFillCenter, m_FillCenter, bool, SetVerticesDirty)
KESTRO_IMAGE_SETTER(setFillMethod, m_FillMethod, FillMethod, SetVerticesDirty)
KESTRO_IMAGE_SETTER(setFillClockwise, m_FillClockwise, bool, SetVerticesDirty)
KESTRO_IMAGE_SETTER(setFillOrigin, m_FillOrigin, int, SetVerticesDirty)
#undef KESTRO_IMAGE_SETTER

void Image::setFillAmount(float v) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing.
    v = Mathf::Clamp01(v);
    if (m_FillAmount == v) return;
    m_FillAmount = v;
    SetVerticesDirty();
}

void Image::setPixelsPerUnitMultiplier(float v) {
    // The multiplier scales a divisor, so it is kept above zero.
    v = std::max(0.01f, v);
    if (m_PixelsPerUnitMultiplier == v) return;
    m_PixelsPerUnitMultiplier = v;
    SetAllDirty();
}

float Image::pixelsPerUnit() const {
    const Sprite* s = activeSprite();
    const float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
    // pixels span 32 units.
    return reference > 0 ? spritePpu / reference : 1.0f;
}

bool Image::hasBorder() const {
    const Sprite* s = activeSprite();
    return s && s->border().sqrMagnitude() > 0;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(ppu > 0)) return;
    // The anchors must meet first; with stretched anchors, sizeDelta would be added to the
    // parent's span instead of being the size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    SetAllDirty();
}

float Image::preferredWidth() const {
    const Sprite* s = activeSprite();
    if (!s) return 0;
    const float ppu =
        pixelsPerUnit() * (m_Type == Type::Sliced || m_Type == Type::Tiled ? m_PixelsPerUnitMultiplier : 1);
    if (!(ppu > 0)) return 0;
    // Sliced and tiled images can shrink their centre away, so they ask only for their borders: 10
    // + 10 pixels at 2 per unit give 10 units.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (s->border().x + s->border().z) / ppu;
    return s->rect().width / ppu;
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite();
    if (!s) return 0;
    const float ppu =
        pixelsPerUnit() * (m_Type == Type::Sliced || m_Type == Type::Tiled ? m_PixelsPerUnitMultiplier : 1);
    if (!(ppu > 0)) return 0;
    // Height uses the y and w borders, where width uses x and z.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (s->border().y + s->border().w) / ppu;
    return s->rect().height / ppu;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // Cleared before the early return, so a graphic without a rectangle ends up with an empty
    // mesh.
    vh.Clear();
    const Sprite* s = activeSprite();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect rect = GetPixelAdjustedRect();
    const Color32 c = m_Color;
    const ImageMesh::SpriteGeometry g = ImageMesh::Describe(s);
    if (!s) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    const float ppu = pixelsPerUnit() * m_PixelsPerUnitMultiplier;
    // The builders lay out in canvas units, so the border is scaled here; a scale that is not
    // positive drops it to zero.
    const Vector4 border = ppu > 0 ? g.border / ppu : Vector4{};
    switch (m_Type) {
        case Type::Simple:
            ImageMesh::Simple(vh, rect, c, g, m_PreserveAspect, rt->pivot());
            break;
        case Type::Sliced:
            // Without a border there is nothing to slice and a plain quad is drawn, stretched to
            // the rectangle even if m_PreserveAspect is set.
            if (hasBorder())
                ImageMesh::Sliced(vh, rect, c, g, border, m_FillCenter);
            else
                ImageMesh::Simple(vh, rect, c, g, false, rt->pivot());
            break;
        case Type::Tiled: {
            // The repeated tile is the centre without borders: 64 pixels with borders of 8 on both
            // sides, at 2 per unit, give 24 units.
            const Vector2 tile = ppu > 0 ? Vector2{(g.size.x - g.border.x - g.border.z) / ppu,
                                                   (g.size.y - g.border.y - g.border.w) / ppu}
                                         : Vector2{};
            ImageMesh::Tiled(vh, rect, c, g, border, tile, m_FillCenter);
            break;
        }
        case Type::Filled:
            // No aspect flag is passed, so m_PreserveAspect takes effect only for the Simple type.
            ImageMesh::Filled(vh, rect, c, g, m_FillMethod, m_FillAmount, m_FillOrigin, m_FillClockwise);
            break;
    }
}

}  // namespace KestroEngine
