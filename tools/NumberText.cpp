/*
 * Parses and formats numbers with std::from_chars and std::to_chars, which ignore the locale. The
 * parsers trim white space, drop a plus sign and then accept the text only if the conversion
 * consumed all of it; a failure is an empty optional, not an exception. FormatDouble writes
 * scientific notation first, to learn the exponent, and then picks the notation to return.
 */
#include "tools/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops a leading '+', which std::from_chars refuses; "+-1" stays refused.
bool StripPlus(std::string_view& text) {
    if (text.empty() || text.front() != '+') return true;
    text.remove_prefix(1);
    return !text.empty() && (IsDigit(text.front()) || text.front() == '.');
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = NumberText::TrimWhiteSpace(text);
    if (!StripPlus(text) || text.empty()) return std::nullopt;
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before the end and 2147483648 overflows an int32_t; both give no value.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view NumberText::TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int32_t> NumberText::ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

std::optional<int64_t> NumberText::ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    text = TrimWhiteSpace(text);
    if (!StripPlus(text) || text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0.0f;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars reports the same error for too small and too large, so a second read as double
    // tells them apart: 1e-50 becomes 0, 1e39 fails the test against 1.0.
    if (ec == std::errc::result_out_of_range && end == last) {
        // Too small for a float reads as (signed) zero or a subnormal, too large does not parse.
        double wide = 0.0;
        const auto wideResult = std::from_chars(first, last, wide, std::chars_format::general);
        if (wideResult.ec != std::errc() || wideResult.ptr != last || !(std::fabs(wide) < 1.0))
            return std::nullopt;
        value = static_cast<float>(wide);
        ec = std::errc();
    }
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string NumberText::FormatDouble(double value) {
    char buf[64];
    auto sci = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(sci.ptr - buf));
    const size_t e = text.find('e');
    // Infinity and NaN have no 'e'; exponent 0 sends them to the fixed branch, so out[e] below has
    // a valid index.
    const int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
    if (exponent > -5 && exponent < 15) {
        // This overwrites buf, which text still views, so text must not be read after it.
        const auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        return std::string(buf, fixed.ptr);
    }
    std::string out(text);
    out[e] = 'E';
    return out;
}
