/*
 * Checks UTF-8 sequences and replaces malformed ones. RuleFor maps a lead byte to its length and
 * second-byte range, MatchingPrefix counts how many bytes fit that rule, and the public methods
 * build on that count.
 */
#include "tools/Utf8Text.h"

namespace {

struct LeadRule {
    int length;         // bytes in the sequence, 0 for a byte that cannot lead
    uint8_t secondLow;  // allowed range of the second byte
    uint8_t secondHigh;
};

// The narrowed second bytes shut out overlong forms (E0, F0), surrogates (ED) and values above
// U+10FFFF (F4). ED must be tested before the E1 to EF range that contains it.
LeadRule RuleFor(uint8_t lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Number of bytes from `at` that still fit the sequence's pattern.
size_t MatchingPrefix(std::span<const uint8_t> bytes, size_t at, const LeadRule& rule) {
    size_t n = 1;
    while (n < static_cast<size_t>(rule.length) && at + n < bytes.size()) {
        const uint8_t b = bytes[at + n];
        const bool ok = n == 1 ? (b >= rule.secondLow && b <= rule.secondHigh) : (b >= 0x80 && b <= 0xBF);
        if (!ok) break;
        ++n;
    }
    return n;
}

}  // namespace

size_t Utf8Text::SequenceLength(std::span<const uint8_t> bytes, size_t at) {
    if (at >= bytes.size()) return 0;
    const LeadRule rule = RuleFor(bytes[at]);
    if (rule.length == 0) return 0;
    const size_t n = MatchingPrefix(bytes, at, rule);
    return n == static_cast<size_t>(rule.length) ? n : 0;
}

// Needs at < bytes.size(), unlike SequenceLength. The result is at least 1, so Sanitize always
// advances.
size_t Utf8Text::MaximalSubpart(std::span<const uint8_t> bytes, size_t at) {
    const LeadRule rule = RuleFor(bytes[at]);
    return rule.length == 0 ? 1 : MatchingPrefix(bytes, at, rule);
}

std::string Utf8Text::Sanitize(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t n = SequenceLength(bytes, at);
        if (n > 0) {
            out.append(reinterpret_cast<const char*>(bytes.data() + at), n);
            at += n;
        } else {
            // U+FFFD in UTF-8, once per broken run: E2 82 41 gives one replacement and then "A".
            out.append("\xEF\xBF\xBD");
            at += MaximalSubpart(bytes, at);
        }
    }
    return out;
}
