#include "widgets/UiTextTool.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/ui/Utf8.h"
#include "tools/Utility.h"

const std::array<std::string, 11> UiTextTool::defaultQuality = {
    "ffffff", "45dd45",    "0088ff",    "dd66ff",    "ff8b0f",   "ffff00",
    "ff0000", "undefine1", "undefine2", "undefine3", "undefine4"};

namespace {

std::string Tagged(std::string_view colour, std::string_view content) {
    std::string out = "<color=#";
    out.append(colour);
    out += '>';
    out.append(content);
    out += "</color>";
    return out;
}

}  // namespace

std::string UiTextTool::FixRichText(std::string_view sources) {
    struct Pair {
        std::string_view open, close, closing;
    };
    static constexpr Pair kPairs[] = {{"<color", "/color>", "</color>"},
                                      {"<b", "/b>", "</b>"},
                                      {"<i", "/i>", "</i>"},
                                      {"<size", "/size>", "</size>"}};
    std::string out(sources);
    for (const Pair& p : kPairs) {
        const int missing =
            Utility::TotalSubStringCount(sources, p.open) - Utility::TotalSubStringCount(sources, p.close);
        for (int i = 0; i < missing; ++i) out.append(p.closing);
    }
    return out;
}

std::string UiTextTool::ConvertToVerticalWord(std::string_view content) {
    if (content.empty()) return "";
    std::vector<std::u32string> lines;
    for (size_t start = 0;;) {
        const size_t end = content.find('\n', start);
        lines.push_back(KestroEngine::Utf8::Decode(
            content.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    std::string out;
    for (size_t j = 0; j < longest; ++j) {
        for (const auto& line : lines) KestroEngine::Utf8::Append(out, j < line.size() ? line[j] : U' ');
        out += '\n';
    }
    return out;
}

std::string UiTextTool::ColorText24(std::string_view content, KestroEngine::Color32 color) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X",
                  (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | unsigned(color.b));
    return Tagged(hex, content);
}

std::string UiTextTool::ColorText32(std::string_view content, KestroEngine::Color32 color) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    return Tagged(hex, content);
}

std::string UiTextTool::QualityText(std::string_view content, int quality) {
    if (quality >= 0 && quality < static_cast<int>(defaultQuality.size()))
        return Tagged(defaultQuality[static_cast<size_t>(quality)], content);
    return Tagged("quality_overflow", content);
}
