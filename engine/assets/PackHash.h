#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KestroEngine {

// The 128-bit content hash of a pack file: the MD5 of its bytes, written as 32 lower-case hex digits in
// byte order. All zero is the invalid hash.
struct PackHash {
    std::array<uint8_t, 16> bytes{};

    bool isValid() const noexcept;
    std::string ToString() const;
    bool operator==(const PackHash&) const = default;

    // 32 hex digits in either case; anything else gives the invalid hash.
    static PackHash Parse(std::string_view text) noexcept;
    static PackHash OfBytes(std::span<const uint8_t> data);
};

}  // namespace KestroEngine
