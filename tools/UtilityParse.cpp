/*
 * Reads booleans, numbers, lists, vectors and rectangles from text, and counts substrings. Single
 * values and lists fall back to the caller's default, one part at a time. Vectors and rectangles
 * share one path: trim brackets, split, check the part count, then parse each part.
 */
#include <stdexcept>

#include "engine/core/Time.h"
#include "tools/NumberText.h"
#include "tools/Utility.h"

namespace {

// Folds ASCII letters of a only, so b must already be lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Gives one part more than there are separators: "1,,3" gives "1", "" and "3", and an empty text
// gives one empty part. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sp) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sp, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Strips both kinds of bracket from each end without pairing them, and stops at the first other
// character, so a leading space keeps the bracket behind it.
std::string_view TrimBrackets(std::string_view text) {
    while (!text.empty() && (text.front() == '(' || text.front() == ')')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '(' || text.back() == ')')) text.remove_suffix(1);
    return text;
}

// The float parts of a vector or rectangle text; zeros for an empty text.
std::vector<float> ParseFloatParts(std::string_view sources, char sp, size_t expected, const char* name) {
    // Only a truly empty text takes this way out. "()" is trimmed to nothing, splits into one
    // empty part and fails the count check below.
    if (sources.empty()) return std::vector<float>(expected, 0.0f);
    const auto parts = Split(TrimBrackets(sources), sp);
    // The callers index the result without a check, so a returned vector must hold exactly the
    // expected number of values. The message carries the text as given, brackets included.
    if (parts.size() != expected)
        throw std::invalid_argument(std::string(name) + " error: " + std::string(sources));
    std::vector<float> values;
    values.reserve(expected);
    for (const auto part : parts) values.push_back(NumberText::ParseFloat(part).value_or(0.0f));
    return values;
}

}  // namespace

float Utility::curTime() {
    return KestroEngine::Time::time();
}

bool Utility::TryPraseBool(std::string_view source, bool defaultVal) {
    const std::string_view trimmed = NumberText::TrimWhiteSpace(source);
    if (EqualsIgnoreCase(trimmed, "true")) return true;
    if (EqualsIgnoreCase(trimmed, "false")) return false;
    // Reached only when the text is neither word: "2" is true, "0" and "-1" are false.
    if (const auto number = NumberText::ParseInt32(source)) return *number > 0;
    return defaultVal;
}

int32_t Utility::TryPraseVal(std::string_view source, int32_t defaultVal) {
    return NumberText::ParseInt32(source).value_or(defaultVal);
}

float Utility::TryPraseFloat(std::string_view source, float defaultVal) {
    return NumberText::ParseFloat(source).value_or(defaultVal);
}

int64_t Utility::TryPraseLong(std::string_view source, int64_t defaultVal) {
    return NumberText::ParseInt64(source).value_or(defaultVal);
}

std::vector<int32_t> Utility::TryPraseVals(std::string_view sources, char sp, int32_t defaultVal) {
    std::vector<int32_t> values;
    // A part that fails takes defaultVal in its own place, so later values keep their index.
    for (const auto part : Split(sources, sp)) values.push_back(TryPraseVal(part, defaultVal));
    return values;
}

KestroEngine::Vector2 Utility::TryPraseVec2(std::string_view sources, char sp) {
    const auto v = ParseFloatParts(sources, sp, 2, "TryPraseVec2");
    return {v[0], v[1]};
}

KestroEngine::Vector3 Utility::TryPraseVec3(std::string_view sources, char sp) {
    const auto v = ParseFloatParts(sources, sp, 3, "TryPraseVec3");
    return {v[0], v[1], v[2]};
}

KestroEngine::Rect Utility::TryPraseRect(std::string_view sources, char sp) {
    const auto v = ParseFloatParts(sources, sp, 4, "TryPraseRect");
    return KestroEngine::Rect::MinMaxRect(v[0], v[1], v[2], v[3]);
}

int32_t Utility::TotalSubStringCount(std::string_view sources, std::string_view subString) {
    // An empty subString would be found at every position without moving forward, and the loop
    // below would not end.
    if (subString.empty()) return 0;
    int32_t count = 0;
    // Steps past the whole match, so "aa" is counted twice in "aaaa", not three times.
    for (size_t at = sources.find(subString); at != std::string_view::npos;
         at = sources.find(subString, at + subString.size()))
        ++count;
    return count;
}
