/*
 * Percent-encodes bytes for URIs and decodes them again. ToUriString looks at one byte at a time,
 * so a multi-byte UTF-8 character becomes one escape per byte. FromeUriString works in two passes:
 * the first turns escapes into bytes and records where each came from, the second writes the text
 * and uses Utf8Text to decide which escaped bytes may appear decoded.
 */
#include <string_view>

#include "tools/EncryptTool.h"
#include "tools/Utf8Text.h"

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsReservedOrHash(unsigned char c) {
    return std::string_view(";/?:@&=+$,#").find(static_cast<char>(c)) != std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncryptTool::ToUriString(std::string_view source, bool ignoreSlash) {
    std::string out;
    out.reserve(source.size());
    for (const char ch : source) {
        // Unsigned, because a negative char would make c >> 4 a negative index into kHexUpper.
        const auto c = static_cast<unsigned char>(ch);
        // With ignoreSlash, "a/b?c" passes through unchanged; without it the result is
        // "a%2Fb%3Fc".
        if (IsUnreserved(c) || (ignoreSlash && IsReservedOrHash(c))) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHexUpper[c >> 4]);
            out.push_back(kHexUpper[c & 0x0F]);
        }
    }
    return out;
}

std::string EncryptTool::FromeUriString(std::string_view source) {
    // Decode every %XX into a byte, remembering which bytes came from escapes; escaped bytes that do not
    // form well-formed UTF-8 keep their escape text, so nothing is lost.
    constexpr size_t kLiteral = static_cast<size_t>(-1);
    Bytes bytes;
    std::vector<size_t> escapeAt;  // where each decoded byte's escape starts in source
    bytes.reserve(source.size());
    escapeAt.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        // Both digits must exist, so a trailing "%4" stays literal.
        const int hi = (source[i] == '%' && i + 2 < source.size()) ? HexValue(source[i + 1]) : -1;
        const int lo = hi >= 0 ? HexValue(source[i + 2]) : -1;
        if (lo >= 0) {
            bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
            escapeAt.push_back(i);
            i += 2;
        } else {
            bytes.push_back(static_cast<uint8_t>(source[i]));
            escapeAt.push_back(kLiteral);
        }
    }

    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        if (escapeAt[at] == kLiteral) {
            out.push_back(static_cast<char>(bytes[at++]));
            continue;
        }
        size_t n = Utf8Text::SequenceLength(bytes, at);
        // A sequence must come wholly from escapes; one literal byte inside it cancels the
        // decoding.
        for (size_t k = 1; k < n; ++k)
            if (escapeAt[at + k] == kLiteral) n = 0;
        if (n > 0) {
            out.append(reinterpret_cast<const char*>(bytes.data() + at), n);
            at += n;
        } else {
            // Only the lead byte's escape is copied, then the next byte is tried by itself:
            // "%C3%28" becomes "%C3(".
            out.append(source.substr(escapeAt[at], 3));
            ++at;
        }
    }
    return out;
}
