/*
 * Converts colours from and to hex text. Both directions pass through Color32, so the text carries
 * 8 bits a channel, and writing clamps floats outside [0, 1].
 */
#include "engine/math/Color.h"

#include <cstdio>

namespace KestroEngine {

namespace {

// Gives -1 for a character that is not a hex digit, which callers must test before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view html) {
    if (html.empty() || html.front() != '#') return std::nullopt;
    html.remove_prefix(1);
    const size_t n = html.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    // The 3 and 6 digit forms fill only three channels and so keep this opaque alpha.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (shortForm ? n : n / 2); ++i) {
        int value;
        if (shortForm) {
            const int d = HexDigit(html[i]);
            if (d < 0) return std::nullopt;
            // Doubles the digit: 'A' is 10, and 10 * 17 is 170, the same as "AA".
            value = d * 17;
        } else {
            const int hi = HexDigit(html[2 * i]);
            const int lo = HexDigit(html[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            value = hi * 16 + lo;
        }
        channels[i] = static_cast<uint8_t>(value);
    }
    return Color(Color32{channels[0], channels[1], channels[2], channels[3]});
}

std::string Color::ToHtmlRGBA() const {
    const Color32 c(*this);
    // Eight digits and the terminator.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace KestroEngine
