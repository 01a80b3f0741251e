#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number texts independent of the process locale. Parsing follows the runtime's tolerant rules:
// surrounding white space and one leading sign are allowed, nothing else may follow the number.
class NumberText {
public:
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    // Decimal point and exponent allowed; no thousands separators. Infinities, NaN and values too large
    // for a float do not parse.
    static std::optional<float> ParseFloat(std::string_view text);

    // Shortest text that reads back to the same double: fixed notation for exponents from -4 to 14,
    // "1.5E+20" style outside. Integral values carry no decimal point.
    static std::string FormatDouble(double value);

    static std::string_view TrimWhiteSpace(std::string_view text);
};
