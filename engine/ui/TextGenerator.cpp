/*
 * Lays out a string with optional rich text tags and turns it into quads, character positions and
 * line records. Populate decodes the text, picks a font size, then runs Layout, which parses tags
 * and breaks lines, and Build, which places the lines in the rectangle and fills the stored
 * results. The preferred size queries run Layout alone on local lists and leave those results as
 * they were. Glyphs are kept one per code point, tags included, so that an index into the text
 * also serves as an index into the glyphs.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

namespace KestroEngine {

// One entry per code point. Markup keeps an advance of 0 except on the first character of a quad
// tag, and x counts from the start of the glyph's line.
struct TextGenerator::Glyph {
    char32_t c = 0;
    float size = 0;
    float advance = 0;
    Color32 color;
    bool markup = false;
    bool quad = false;  // the first character of a quad tag carries its reserved place
    float quadSize = 0;
    float x = 0;
};

// Lines follow each other without gaps, so one line's end is the next one's start.
struct TextGenerator::Line {
    int start = 0;
    int end = 0;  // exclusive
    float width = 0;
    float maxSize = 0;
};

namespace {

std::string Narrow(std::u32string_view s) {
    return Utf8::Encode(s);
}

// The value of `key=` inside a tag body, up to the next space (quotes stripped).
std::string Attribute(const std::string& body, const std::string& key) {
    size_t at = body.find(key + "=");
    if (at == std::string::npos) return {};
    size_t start = at + key.size() + 1;
    size_t end = body.find_first_of(" /", start);
    std::string v = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An opening quote takes the last character off with it.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    return v;
}

float ParseNumber(const std::string& s, float fallback) {
    if (s.empty()) return fallback;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // strtof stops at the first character that does not fit, so 20px reads as 20; text with no
    // leading number gives the fallback.
    return end == s.c_str() ? fallback : v;
}

// Colour names rich text accepts besides #rrggbb[aa].
std::optional<Color> NamedColor(const std::string& name) {
    struct Entry {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Entry kNames[] = {
        {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
        {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
        {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
        {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
        {"white", 0xffffff},  {"yellow", 0xffff00},
    };
    // Names must match exactly, including case. The casts keep the low byte of each shift:
    // 0xffa500 splits into ff, a5 and 00.
    for (const auto& e : kNames)
        if (name == e.name)
            return Color(Color32(static_cast<uint8_t>(e.rgb >> 16), static_cast<uint8_t>(e.rgb >> 8),
                                 static_cast<uint8_t>(e.rgb), 255));
    return std::nullopt;
}

// The last entry of each list is the style in force, and popping it brings back the one around it.
// An empty list means the base style.
struct Styles {
    std::vector<Color32> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0, material = 0;
};

// Applies a tag body to the style stacks; false when it is no tag we know (then it is plain text).
bool ApplyTag(const std::string& body, Styles& st, bool& isQuad, float& quadSize, float& quadWidth,
              float baseSize) {
    isQuad = false;
    if (body == "b") return ++st.bold, true;
    if (body == "i") return ++st.italic, true;
    // A closing tag without an opening one is still taken as markup; the counts stop at zero and
    // empty lists are left alone.
    if (body == "/b") return st.bold = std::max(0, st.bold - 1), true;
    if (body == "/i") return st.italic = std::max(0, st.italic - 1), true;
    if (body == "/color") {
        if (!st.colors.empty()) st.colors.pop_back();
        return true;
    }
    if (body == "/size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
        return true;
    }
    if (body == "/material") return st.material = std::max(0, st.material - 1), true;
    if (body.rfind("color=", 0) == 0) {
        std::string v = body.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
        auto c = v.starts_with('#') ? Color::FromHtml(v) : NamedColor(v);
        // A colour that cannot be read makes the whole tag plain text, so it shows up in the
        // output.
        if (!c) return false;
        st.colors.push_back(Color32(*c));
        return true;
    }
    if (body.rfind("size=", 0) == 0) {
        const float s = ParseNumber(body.substr(5), -1);
        // Written as a negated comparison so that NaN is refused too. A missing number arrives as
        // -1 and is refused in the same way.
        if (!(s > 0)) return false;
        st.sizes.push_back(s);
        return true;
    }
    if (body.rfind("material=", 0) == 0) return ++st.material, true;
    if (body.rfind("quad", 0) == 0 && (body.size() == 4 || body[4] == ' ') && !body.empty() &&
        body.back() == '/') {
        isQuad = true;
        // With size=20 and width=2 the tag reserves a place 20 high and 20 * 2 = 40 wide, since
        // the width is a factor of the size. Missing values fall back to the current text size and
        // to 1.
        quadSize = ParseNumber(Attribute(body, "size"), baseSize);
        quadWidth = ParseNumber(Attribute(body, "width"), 1.0f);
        if (!(quadSize >= 0)) quadSize = baseSize;
        if (!(quadWidth >= 0)) quadWidth = 1.0f;
        return true;
    }
    return false;
}

}  // namespace

void TextGenerator::Layout(const std::u32string& cps, const TextGenerationSettings& s, int fontSize,
                           std::vector<Glyph>& glyphs, std::vector<Line>& lines) const {
    glyphs.assign(cps.size(), Glyph{});
    lines.clear();
    const float base = static_cast<float>(std::max(fontSize, 0));
    const Color32 baseColor(s.color);
    Styles st;
    const size_t n = cps.size();
    // The loop has no step of its own because a tag consumes several characters at once.
    for (size_t i = 0; i < n;) {
        if (s.richText && cps[i] == '<') {
            // The closing bracket is searched within 256 characters, which bounds the work for a
            // stray opening one. The position counts from i, and close > 1 rules out an empty tag.
            // For the bold tag close is 2, the body is one character long and i moves on by 3.
            const size_t close = std::u32string_view(cps).substr(i, 256).find('>');
            if (close != std::u32string::npos && close > 1) {
                const std::string body = Narrow(std::u32string_view(cps).substr(i + 1, close - 1));
                bool isQuad = false;
                float qs = 0, qw = 0;
                if (ApplyTag(body, st, isQuad, qs, qw, st.sizes.empty() ? base : st.sizes.back())) {
                    for (size_t k = i; k <= i + close; ++k) {
                        glyphs[k].c = cps[k];
                        glyphs[k].markup = true;
                        glyphs[k].size = st.sizes.empty() ? base : st.sizes.back();
                        glyphs[k].color = st.colors.empty() ? baseColor : st.colors.back();
                    }
                    if (isQuad) {
                        glyphs[i].quad = true;
                        glyphs[i].quadSize = qs;
                        glyphs[i].advance = qs * qw;
                    }
                    i += close + 1;
                    continue;
                }
            }
        }
        Glyph& g = glyphs[i];
        g.c = cps[i];
        g.size = st.sizes.empty() ? base : st.sizes.back();
        g.color = st.colors.empty() ? baseColor : st.colors.back();
        // Line ends take no width, but they keep their entry so that indices still match the text.
        g.advance = (g.c == '\n' || g.c == '\r') ? 0.0f : FontMetrics::Advance(g.c, g.size);
        ++i;
    }

    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = s.generationExtents.x;
    // A line may end after a blank or a wide character, but never on a character inside a tag.
    auto canBreakAfter = [&](int k) {
        return !glyphs[k].markup &&
               (FontMetrics::IsWhitespace(glyphs[k].c) || FontMetrics::IsWide(glyphs[k].c));
    };
    int lineStart = 0, breakAfter = -1;
    float pen = 0;
    auto closeLine = [&](int end) { lines.push_back({lineStart, end, 0, 0}); };
    for (int i = 0; i < static_cast<int>(n); ++i) {
        Glyph& g = glyphs[i];
        if (g.c == '\n' && !g.markup) {
            // The newline belongs to the line it ends, so the exclusive end is i + 1.
            g.x = pen;
            closeLine(i + 1);
            lineStart = i + 1;
            pen = 0;
            breakAfter = -1;
            continue;
        }
        const bool solid = !g.markup && !FontMetrics::IsWhitespace(g.c);
        // Blanks never cause a wrap and may hang over the edge. The test i > lineStart stops a box
        // narrower than one character from producing empty lines without end, and the small
        // tolerance absorbs rounding.
        if (wrap && (solid || g.quad) && i > lineStart && pen + g.advance > maxWidth + 1e-3f) {
            if (FontMetrics::IsWide(g.c)) breakAfter = i - 1;  // a wide character may always start a line
            // Cuts after the last break point, or right before this character if the line has
            // none. With advances of 10 and a width of 40, the d of "ab cd" would reach 50, so the
            // cut falls after the blank at index 2.
            const int cut = (breakAfter >= lineStart && breakAfter < i) ? breakAfter + 1 : i;
            closeLine(cut);
            lineStart = cut;
            pen = 0;
            breakAfter = -1;
            // Characters already placed behind the cut move to the new line and get positions from
            // 0 again; in that example c goes to 0 and d follows at 10.
            for (int k = cut; k < i; ++k) {
                glyphs[k].x = pen;
                pen += glyphs[k].advance;
                if (canBreakAfter(k)) breakAfter = k;
            }
        }
        g.x = pen;
        pen += g.advance;
        if (canBreakAfter(i)) breakAfter = i;
    }
    // A text ending in a newline gets one more, empty line here, while an empty text gets no lines
    // at all.
    if (n > 0) closeLine(static_cast<int>(n));

    for (Line& l : lines) {
        float width = 0, maxSize = 0;
        for (int k = l.start; k < l.end; ++k) {
            const Glyph& g = glyphs[k];
            if (g.quad) maxSize = std::max(maxSize, g.quadSize);
            if (!g.markup && g.c != '\n') maxSize = std::max(maxSize, g.size);
            // Trailing blanks do not widen a line.
            if (g.quad || (!g.markup && !FontMetrics::IsWhitespace(g.c))) width = g.x + g.advance;
        }
        l.width = width;
        // A line without visible size, such as a blank one, takes the base size so that it still
        // has height.
        l.maxSize = maxSize > 0 ? maxSize : base;
    }
}

float TextGenerator::BlockHeight(const std::vector<Line>& lines, float lineSpacing) {
    float h = 0;
    // Negative spacing counts as 0, and the spacing factor applies to the last line as well.
    for (const Line& l : lines) h += l.maxSize * FontMetrics::kLineHeight * std::max(lineSpacing, 0.0f);
    return h;
}

void TextGenerator::Build(const TextGenerationSettings& s, const std::vector<Glyph>& glyphs,
                          const std::vector<Line>& lines) {
    m_verts.clear();
    m_chars.clear();
    m_lines.clear();
    const Vector2 ext = s.generationExtents;
    const float spacing = std::max(s.lineSpacing, 0.0f);
    // Lines that do not fit a truncating rectangle are dropped with their characters.
    size_t visible = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0;
        visible = 0;
        for (const Line& l : lines) {
            h += l.maxSize * FontMetrics::kLineHeight * spacing;
            if (h > ext.y + 1e-3f) break;
            ++visible;
        }
    }
    const std::vector<Line> shown(lines.begin(), lines.begin() + static_cast<long>(visible));
    const float blockHeight = BlockHeight(shown, spacing);
    // Coordinates are relative to the pivot with y pointing up. A pivot of (0.5, 0.5) in a 100 by
    // 40 rectangle puts the left edge at -50 and the top at 20.
    const float left = -s.pivot.x * ext.x;
    const float top = (1.0f - s.pivot.y) * ext.y;
    const float fx = AnchorFraction(s.textAnchor, 0), fy = AnchorFraction(s.textAnchor, 1);
    // The free height is shared out by the anchor. In that rectangle a block 16 high starts at 20
    // for upper, at 20 - 12 = 8 for middle and at 20 - 24 = -4 for lower alignment.
    float lineTop = top - (ext.y - blockHeight) * fy;
    Vector2 mn{Mathf::Infinity, Mathf::Infinity}, mx{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Line& l : shown) {
        const float lh = l.maxSize * FontMetrics::kLineHeight;
        // The baseline follows from the largest size in the line, so characters of different sizes
        // stand on the same one.
        const float baseline = lineTop - 0.9f * l.maxSize;
        const float x0 = left + (ext.x - l.width) * fx;
        m_lines.push_back({l.start, lh, lineTop, 0});
        for (int k = l.start; k < l.end; ++k) {
            const Glyph& g = glyphs[k];
            const float x = x0 + g.x;
            m_chars.push_back({{x, baseline}, g.advance});
            // Blanks and tags keep this empty box. They still emit four vertices, so the character
            // at index k owns the vertices from 4 * k on.
            float x1 = x, yTop = baseline, yBottom = baseline;
            if (g.quad) {
                x1 = x + g.advance;
                // A quad starts at the descent of its own size below the baseline and rises from
                // there by its full size.
                yBottom = baseline - FontMetrics::kDescent * g.quadSize;
                yTop = yBottom + g.quadSize;
            } else if (!g.markup && !FontMetrics::IsWhitespace(g.c)) {
                x1 = x + g.advance;
                yTop = baseline + FontMetrics::kAscent * g.size;
                yBottom = baseline - FontMetrics::kDescent * g.size;
            }
            UIVertex v;
            v.color = g.color;
            const Vector3 corners[4] = {{x, yTop, 0}, {x1, yTop, 0}, {x1, yBottom, 0}, {x, yBottom, 0}};
            const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int q = 0; q < 4; ++q) {
                v.position = corners[q];
                v.uv0 = uvs[q];
                m_verts.push_back(v);
            }
            // Empty boxes are left out, or blanks and tags would stretch the bounds.
            if (x1 > x || yTop > yBottom) {
                mn = Vector2::Min(mn, {x, yBottom});
                mx = Vector2::Max(mx, {x1, yTop});
            }
        }
        lineTop -= lh * spacing;
    }
    // If nothing visible was added, the minimum is still infinite and above the maximum, and the
    // bounds become a default rectangle.
    m_extents = mn.x <= mx.x ? Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y) : Rect{};
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& settings) {
    // An unchanged request keeps the stored results and returns false; true means they were built
    // anew.
    if (m_valid && text == m_lastText && settings == m_lastSettings) return false;
    const std::u32string cps = Utf8::Decode(text);
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    int size = settings.fontSize;
    if (settings.resizeTextForBestFit) {
        // The bounds are put in order and kept at 1 or more. A minimum of 50 with a maximum of 40
        // makes both 40.
        const int lo = std::max(1, std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize));
        const int hi = std::max(lo, settings.resizeTextMaxSize);
        size = lo;
        // Tries sizes from the largest down and takes the first whose lines fit in both
        // directions. If none fits, the smallest size stays. Each try is a full layout, so a wide
        // range on a long text costs time.
        for (int candidate = hi; candidate >= lo; --candidate) {
            Layout(cps, settings, candidate, glyphs, lines);
            float widest = 0;
            for (auto& l : lines) widest = std::max(widest, l.width);
            if (BlockHeight(lines, settings.lineSpacing) <= settings.generationExtents.y + 1e-3f &&
                widest <= settings.generationExtents.x + 1e-3f) {
                size = candidate;
                break;
            }
        }
    }
    Layout(cps, settings, size, glyphs, lines);
    Build(settings, glyphs, lines);
    m_fontSizeUsed = size;
    m_lastText = text;
    m_lastSettings = settings;
    m_valid = true;
    return true;
}

float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    // Without wrapping only newlines end a line, so the result is the widest line as written,
    // measured at fontSize and not at a best-fit size.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    Layout(Utf8::Decode(text), s, s.fontSize, glyphs, lines);
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    return widest;
}

float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.resizeTextForBestFit = false;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    // Lines wrap at the width in the settings if wrapping is on; the height there is not
    // consulted, so the lines that Build would truncate count too.
    Layout(Utf8::Decode(text), s, s.fontSize, glyphs, lines);
    return BlockHeight(lines, s.lineSpacing);
}

}  // namespace KestroEngine
