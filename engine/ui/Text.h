#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

namespace KestroEngine {

// A text graphic: four vertices per character from the deterministic font metric (see TextGenerator), laid
// out in its rectangle. As a layout element its preferred width is the widest line, its preferred height the
// lines' height at the rectangle's width.
class Text : public Graphic, public ILayoutElement {
    KESTRO_COMPONENT(Text)

public:
    Text() = default;

    virtual const std::string& text() const { return m_Text; }
    virtual void setText(std::string value);

    const Ref<Font>& font() const noexcept { return m_Font; }
    void setFont(Ref<Font> f);
    // The font's name; "" without a font. Setting a name takes the font of that name.
    std::string fontName() const { return m_Font ? m_Font->name() : std::string(); }
    void setFontName(std::string name) { setFont(Font::Named(name)); }
    int fontSize() const noexcept { return m_FontSize; }
    void setFontSize(int size);
    FontStyle fontStyle() const noexcept { return m_FontStyle; }
    void setFontStyle(FontStyle style);
    TextAnchor alignment() const noexcept { return m_Alignment; }
    void setAlignment(TextAnchor a);
    bool alignByGeometry() const noexcept { return m_AlignByGeometry; }
    void setAlignByGeometry(bool v);
    float lineSpacing() const noexcept { return m_LineSpacing; }
    void setLineSpacing(float v);
    bool supportRichText() const noexcept { return m_RichText; }
    void setSupportRichText(bool v);
    HorizontalWrapMode horizontalOverflow() const noexcept { return m_HorizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const noexcept { return m_VerticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const noexcept { return m_BestFit; }
    void setResizeTextForBestFit(bool v);
    int resizeTextMinSize() const noexcept { return m_MinSize; }
    void setResizeTextMinSize(int v);
    int resizeTextMaxSize() const noexcept { return m_MaxSize; }
    void setResizeTextMaxSize(int v);

    // The generator of the last mesh build, with its lines and character positions.
    TextGenerator& cachedTextGenerator() noexcept { return m_Generator; }
    TextGenerator& cachedTextGeneratorForLayout() noexcept { return m_LayoutGenerator; }
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    // Canvas units per font unit: 1, as nothing is rasterised.
    float pixelsPerUnit() const { return 1.0f; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Text and settings changed: new mesh and new layout sizes.
    void TextChanged();

    std::string m_Text;

private:
    Ref<Font> m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_AlignByGeometry = false;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;
    TextGenerator m_Generator;
    mutable TextGenerator m_LayoutGenerator;
};

}  // namespace KestroEngine
