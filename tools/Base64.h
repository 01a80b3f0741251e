#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (RFC 4648 alphabet, padded, no line breaks) over OpenSSL.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Skips white space; refuses other characters outside the alphabet, a length that is not a multiple
    // of four and padding anywhere but the last two places.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};
