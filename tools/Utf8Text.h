#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// UTF-8 well-formedness, by the Unicode table of well-formed byte sequences (no overlong forms, no
// surrogates, nothing above U+10FFFF).
class Utf8Text {
public:
    // Length of the well-formed sequence starting at bytes[at], or 0 when none starts there.
    static size_t SequenceLength(std::span<const uint8_t> bytes, size_t at);
    // Length of the longest prefix of a sequence starting at bytes[at] (at least 1): the maximal
    // subpart that one replacement character stands for.
    static size_t MaximalSubpart(std::span<const uint8_t> bytes, size_t at);
    // The bytes as text, each maximal ill-formed subpart replaced by U+FFFD.
    static std::string Sanitize(std::span<const uint8_t> bytes);
};
