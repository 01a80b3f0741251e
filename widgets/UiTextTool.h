#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

// String helpers for the text layout's rich-text tags.
class UiTextTool {
public:
    // The colour (hex digits) of each item-quality index.
    static const std::array<std::string, 11> defaultQuality;

    // Appends the closing tags of unclosed colour, bold, italic and size tags, in that order.
    static std::string FixRichText(std::string_view sources);
    // Lines become columns, the first line the leftmost; short lines are padded with spaces.
    static std::string ConvertToVerticalWord(std::string_view content);
    // "<color=#RRGGBB>content</color>", alpha ignored.
    static std::string ColorText24(std::string_view content, KestroEngine::Color32 color);
    // "<color=#RRGGBBAA>content</color>".
    static std::string ColorText32(std::string_view content, KestroEngine::Color32 color);
    // The quality's colour, or the word "quality_overflow" outside 0..10.
    static std::string QualityText(std::string_view content, int quality);
};
