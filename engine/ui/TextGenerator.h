#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIVertex.h"

namespace KestroEngine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    Color color = Color::white();
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The rectangle's size and pivot; vertices are placed relative to the pivot.
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    bool operator==(const TextGenerationSettings&) const = default;
};

// One character of the laid-out text: the pen position before it (x, and the line's baseline as y) and its
// advance.
struct UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0;
};

struct UILineInfo {
    int startCharIdx = 0;
    float height = 0;
    // The line's top, in the same space as the vertices.
    float topY = 0;
    float leading = 0;
};

// Lays out text with the font metric and makes four vertices per character, in the order top-left,
// top-right, bottom-right, bottom-left: character c owns vertices 4c to 4c + 3. Mark-up characters
// (recognised rich-text tags), spaces and line breaks get empty quads at the pen; a quad tag's first
// character gets the reserved place of the given size and width ratio. Lines that do not fit a truncating
// rectangle, with all their characters, are left out, so a cut text has fewer vertices.
//
// Rich-text tags: <b> <i> <color=#rrggbb[aa]|name> <size=n> <material=m> and their closing forms, and
// <quad name=... size=n width=w/>.
class TextGenerator {
public:
    // Lays the text out unless the text and the settings are those of the last call; true when it ran.
    bool Populate(const std::string& text, const TextGenerationSettings& settings);
    void Invalidate() { m_valid = false; }

    // The size the text wants: its widest line, and its lines' total height at the given width.
    float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const noexcept { return m_verts; }
    const std::vector<UICharInfo>& characters() const noexcept { return m_chars; }
    const std::vector<UILineInfo>& lines() const noexcept { return m_lines; }
    int vertexCount() const { return static_cast<int>(m_verts.size()); }
    int characterCount() const { return static_cast<int>(m_chars.size()); }
    int characterCountVisible() const { return static_cast<int>(m_verts.size() / 4); }
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // Bounds of the laid-out lines.
    const Rect& rectExtents() const noexcept { return m_extents; }
    int fontSizeUsedForBestFit() const noexcept { return m_fontSizeUsed; }

private:
    struct Glyph;
    struct Line;
    void Layout(const std::u32string& cps, const TextGenerationSettings& s, int fontSize,
                std::vector<Glyph>& glyphs, std::vector<Line>& lines) const;
    static float BlockHeight(const std::vector<Line>& lines, float lineSpacing);
    void Build(const TextGenerationSettings& s, const std::vector<Glyph>& glyphs,
               const std::vector<Line>& lines);

    bool m_valid = false;
    std::string m_lastText;
    TextGenerationSettings m_lastSettings;
    std::vector<UIVertex> m_verts;
    std::vector<UICharInfo> m_chars;
    std::vector<UILineInfo> m_lines;
    Rect m_extents;
    int m_fontSizeUsed = 0;
};

}  // namespace KestroEngine
