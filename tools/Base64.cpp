/*
 * Converts bytes to Base64 text and back through OpenSSL's block calls, one slice at a time.
 * Decode first drops white space, then checks length, padding and alphabet itself. OpenSSL sees
 * only text that passed those checks.
 */
#include "tools/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// EVP_EncodeBlock and EVP_DecodeBlock take int lengths; larger inputs go through in slices.
constexpr size_t kEncodeSlice = size_t{3} << 28;
// Both slice sizes are whole groups of three bytes or four characters, so only the last slice can
// carry '='.
constexpr size_t kDecodeSlice = size_t{4} << 28;

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    while (!bytes.empty()) {
        const size_t n = std::min(bytes.size(), kEncodeSlice);
        const size_t at = out.size();
        // The extra byte takes the NUL that EVP_EncodeBlock writes but does not count: 4 bytes
        // need 8 characters, so 9 are made and the next resize cuts back to 8.
        out.resize(at + (n + 2) / 3 * 4 + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at), bytes.data(),
                                            static_cast<int>(n));
        out.resize(at + static_cast<size_t>(written));
        bytes = bytes.subspan(n);
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSkippedSpace(c)) clean.push_back(c);
    if (clean.size() % 4 != 0) return std::nullopt;

    // At most two '=' count as padding; in "Q===" the second character is left for the alphabet
    // check, which refuses it.
    size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i + padding < clean.size(); ++i)
        if (!IsBase64Char(clean[i])) return std::nullopt;

    // "QQ==" gets 3 bytes here and loses 2 for its padding, which leaves 1. Empty text gives an
    // empty vector, not nullopt.
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    size_t produced = 0;
    for (size_t at = 0; at < clean.size();) {
        const size_t n = std::min(clean.size() - at, kDecodeSlice);
        const int got =
            EVP_DecodeBlock(out.data() + produced, reinterpret_cast<const unsigned char*>(clean.data() + at),
                            static_cast<int>(n));
        if (got < 0) return std::nullopt;
        produced += static_cast<size_t>(got);
        at += n;
    }
    // EVP_DecodeBlock counts the bytes the padding stands for; they are not data.
    out.resize(produced - padding);
    return out;
}
