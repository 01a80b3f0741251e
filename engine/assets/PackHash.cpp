/*
 * Converts 16-byte MD5 hashes to and from hex text and computes them from a whole buffer through
 * OpenSSL.
 */
#include "engine/assets/PackHash.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace KestroEngine {

namespace {

int HexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool PackHash::isValid() const noexcept {
    for (uint8_t b : bytes)
        if (b != 0) return true;
    return false;
}

// The high half of each byte comes first, so 0xA3 is written as "a3".
std::string PackHash::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        out[i * 2] = kDigits[bytes[i] >> 4];
        out[i * 2 + 1] = kDigits[bytes[i] & 0x0f];
    }
    return out;
}

PackHash PackHash::Parse(std::string_view text) noexcept {
    PackHash hash;
    if (text.size() != 32) return {};
    for (size_t i = 0; i < 16; ++i) {
        const int high = HexValue(text[i * 2]);
        const int low = HexValue(text[i * 2 + 1]);
        // Tested before the shift, since HexValue marks a bad character with -1. Returning a fresh
        // value drops the bytes already filled in, so callers get all zeros and not a partial
        // hash.
        if (high < 0 || low < 0) return {};
        hash.bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return hash;
}

// Throws on an OpenSSL failure instead of returning the invalid hash, so the two cannot be
// confused. Empty data still has a proper MD5.
PackHash PackHash::OfBytes(std::span<const uint8_t> data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    PackHash hash;
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), hash.bytes.data(), &length) != 1 || length != hash.bytes.size())
        throw std::runtime_error("MD5 digest failed");
    return hash;
}

}  // namespace KestroEngine
