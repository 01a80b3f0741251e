#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The QuickLZ 1.5 block layout shared by the compressor and the decompressor.
//
// Header: a flags byte, then the block size (header included) and the uncompressed size, each one
// byte in the 3-byte header or 4 little-endian bytes in the 9-byte header. Flags: bit 0 compressed,
// bit 1 long header, bits 2-3 the level, bits 4-5 the streaming buffer (0: none), bit 6 always set.
//
// Payload of a compressed block: 32-bit little-endian control words, each followed by the items it
// describes, least significant bit first; bit 31 is a sentinel, so a word describes 31 items.
// A 0 bit is one literal byte, a 1 bit a back-reference. The last 11 bytes of the output are never
// the start of a back-reference and a back-reference never covers the last 4 bytes: once the output
// reaches that tail, every remaining byte is a literal and the control words there are skipped.
namespace QuickLZFormat {

constexpr std::uint8_t kCompressedFlag = 0x01;
constexpr std::uint8_t kLongHeaderFlag = 0x02;
constexpr std::uint8_t kLevelMask = 0x0c;
constexpr int kLevelShift = 2;
constexpr std::uint8_t kStreamingMask = 0x30;
constexpr std::uint8_t kVersionFlag = 0x40;

constexpr std::size_t kShortHeader = 3;
constexpr std::size_t kLongHeader = 9;
constexpr std::size_t kShortHeaderLimit = 216;  // inputs below this size fit the 3-byte header
constexpr std::size_t kMaxInput = 0xffffffffu - 400;

constexpr std::size_t kTailLiterals = 11;    // matches start before the last 11 bytes...
constexpr std::size_t kUncompressedEnd = 4;  // ...and end before the last 4
constexpr std::size_t kMaxMatch = 255;
constexpr std::size_t kMinOffset = 3;  // nearer sources would overlap the reference's word copies

constexpr std::uint32_t kSentinel = 1u << 31;
constexpr std::size_t kControlWordSize = 4;

// Level 1 names a source by the hash of its first 3 bytes; both sides keep a 4096-entry table of the
// latest position seen with each hash.
constexpr std::size_t kHashValues = 4096;
inline std::uint32_t Hash3(const std::uint8_t* p) {
    std::uint32_t v = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    return ((v >> 12) ^ v) & (kHashValues - 1);
}

// Level 3 names a source by its distance; the widest code holds 17 bits.
constexpr std::size_t kMaxOffset3 = 0x1ffff;

inline std::uint32_t ReadLE(const std::uint8_t* p, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = n; i-- > 0;) v = (v << 8) | p[i];
    return v;
}

}  // namespace QuickLZFormat
