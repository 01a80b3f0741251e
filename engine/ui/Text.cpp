/*
 * Connects a text component to the generator that lays out its characters. Setters that change a
 * value go through TextChanged, which discards the generated text and marks mesh and layout as
 * dirty. The mesh build and the two preferred sizes then gather the fields into one settings
 * struct and hand it to a generator. Measuring uses a second generator, so the lines and
 * characters of the last mesh build stay untouched.
 */
#include "engine/ui/Text.h"

#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace KestroEngine {

// Properties are bound to the setters, so a value set by name also refreshes mesh and layout. The
// font is exposed by its name, not as an object.
KESTRO_DEFINE_TYPE(Text, &Graphic::StaticType(), [](auto& t) {
    t.Property("text", &Text::text, &Text::setText);
    t.Property("font", &Text::fontName, &Text::setFontName);
    t.Property("fontSize", &Text::fontSize, &Text::setFontSize);
    t.Property("fontStyle", &Text::fontStyle, &Text::setFontStyle);
    t.Property("alignment", &Text::alignment, &Text::setAlignment);
    t.Property("alignByGeometry", &Text::alignByGeometry, &Text::setAlignByGeometry);
    t.Property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing);
    t.Property("supportRichText", &Text::supportRichText, &Text::setSupportRichText);
    t.Property("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow);
    t.Property("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow);
    t.Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::setResizeTextForBestFit);
    t.Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::setResizeTextMinSize);
    t.Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::setResizeTextMaxSize);
})

void Text::TextChanged() {
    // Populate skips its work when text and settings equal those of the last build. The font is
    // not among the settings filled in below, so a change of font would go unnoticed without this
    // call.
    m_Generator.Invalidate();
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::setText(std::string value) {
    if (m_Text == value) return;
    m_Text = std::move(value);
    TextChanged();
}

// Assigning the value a field already has returns early and costs no rebuild.
#define KESTRO_TEXT_SETTER(name, field, Type) \
    void Text::name(Type v) {                 \
        if (field == v) return;               \
        field = v;                            \
        TextChanged();                        \
    }
KESTRO_TEXT_SETTER(setFontSize, m_FontSize, int)
KESTRO_TEXT_SETTER(setFontStyle, m_FontStyle, FontStyle)
KESTRO_TEXT_SETTER(setAlignment, m_Alignment, TextAnchor)
KESTRO_TEXT_SETTER(setAlignByGeometry, m_AlignByGeometry, bool)
KESTRO_TEXT_SETTER(setLineSpacing, m_LineSpacing, float)
KESTRO_TEXT_SETTER(setSupportRichText, m_RichText, bool)
KESTRO_TEXT_SETTER(setHorizontalOverflow, m_HorizontalOverflow, HorizontalWrapMode)
KESTRO_TEXT_SETTER(setVerticalOverflow, m_VerticalOverflow, VerticalWrapMode)
KESTRO_TEXT_SETTER(setResizeTextForBestFit, m_BestFit, bool)
KESTRO_TEXT_SETTER(setResizeTextMinSize, m_MinSize, int)
KESTRO_TEXT_SETTER(setResizeTextMaxSize, m_MaxSize, int)
#undef KESTRO_TEXT_SETTER

void Text::setFont(Ref<Font> f) {
    if (m_Font == f) return;
    m_Font = std::move(f);
    TextChanged();
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.color = m_Color;
    s.fontSize = m_FontSize;
    s.lineSpacing = m_LineSpacing;
    s.richText = m_RichText;
    s.fontStyle = m_FontStyle;
    s.textAnchor = m_Alignment;
    s.resizeTextForBestFit = m_BestFit;
    s.resizeTextMinSize = m_MinSize;
    s.resizeTextMaxSize = m_MaxSize;
    s.horizontalOverflow = m_HorizontalOverflow;
    s.verticalOverflow = m_VerticalOverflow;
    s.generationExtents = extents;
    const RectTransform* rt = rectTransform();
    // The pivot decides where the vertices' origin lies within the rectangle; without a rectangle
    // the centre is used.
    s.pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    return s;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = rectTransform();
    const Vector2 extents = rt ? rt->rect().size() : Vector2::zero();
    // The text is read through the virtual text() rather than m_Text, so a subclass can show
    // something other than what it stores.
    if (m_Font) m_Font->RequestCharactersInTexture(text());
    m_Generator.Populate(text(), GetGenerationSettings(extents));
    const auto& verts = m_Generator.verts();
    // Takes whole groups of four only: 8 vertices give two quads, and a leftover of fewer than
    // four would be ignored.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        const UIVertex quad[4] = {verts[i], verts[i + 1], verts[i + 2], verts[i + 3]};
        vh.AddUIVertexQuad(quad);
    }
}

float Text::preferredWidth() const {
    // The extents can be zero because measuring the width turns wrapping off.
    TextGenerationSettings s = GetGenerationSettings(Vector2::zero());
    return m_LayoutGenerator.GetPreferredWidth(text(), s);
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // The height depends on where lines wrap, so the rectangle's width must be settled before this
    // is asked. The zero height passed on does not limit the measurement.
    const float width = rt ? rt->rect().width : 0.0f;
    TextGenerationSettings s = GetGenerationSettings({width, 0});
    return m_LayoutGenerator.GetPreferredHeight(text(), s);
}

}  // namespace KestroEngine
