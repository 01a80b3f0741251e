#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// A refused level, a malformed or truncated block.
class QuickLZError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// QuickLZ 1.5 blocks (non-streaming), compression levels 1 and 3. Every function checks its input:
// a short, truncated or corrupt block is a QuickLZError, never a read or write out of bounds.
class QuickLZ {
public:
    static constexpr int kFastLevel = 1;
    static constexpr int kSmallLevel = 3;

    // The uncompressed size recorded in a block's header.
    static std::size_t sizeDecompressed(std::span<const std::uint8_t> block);
    // The whole block's size (header included) recorded in its header.
    static std::size_t sizeCompressed(std::span<const std::uint8_t> block);
    // One block holding `data`; stored uncompressed when compression would not make it smaller.
    static std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data, int level);
    // The bytes of the block at the start of `block`; bytes after the block are ignored.
    static std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> block);
};
