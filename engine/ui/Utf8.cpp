/*
 * Converts between UTF-8 bytes and code points. Next reads one code point and Append writes one;
 * Decode and Encode loop over them, and Length and Prefix build on those. Next checks bit patterns
 * only, while Append turns surrogates and values above 0x10FFFF into U+FFFD.
 */
#include "engine/ui/Utf8.h"

namespace KestroEngine::Utf8 {

char32_t Next(std::string_view s, size_t& i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
        c = b;
    } else if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        c = b & 0x07, extra = 3;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // The bounds test comes first, so a sequence cut off by the end is never read past it.
        // Only the lead byte is skipped: E2 41 gives U+FFFD, then 'A'.
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // E2 82 AC starts with c = 2, becomes 0x82, then 0x20AC.
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += extra + 1;
    return c;
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so this is an upper bound.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

size_t Length(std::string_view text) {
    return Decode(text).size();
}

std::string Prefix(std::string_view text, size_t count) {
    std::u32string d = Decode(text);
    if (d.size() > count) d.resize(count);
    // Malformed bytes come back as a three-byte U+FFFD, so the result can outgrow the input.
    return Encode(d);
}

}  // namespace KestroEngine::Utf8
