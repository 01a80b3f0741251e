#pragma once

namespace KestroEngine {

// The deterministic metric of every font: an ASCII or other narrow character advances half the font size,
// a wide (CJK, Hangul, full-width) character the whole size; a line is 1.2 × the size high, with the glyph
// box (ascent 0.8, descent 0.2 of the size) centred in it.
struct FontMetrics {
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.2f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;

    static bool IsWide(char32_t c);
    static bool IsWhitespace(char32_t c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000;
    }
    static float Advance(char32_t c, float size) {
        return (IsWide(c) ? kWideAdvance : kNarrowAdvance) * size;
    }
};

}  // namespace KestroEngine
