#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "net/ByteStream.h"

namespace GameNet {

// Reads at a given offset (static forms) or at the stream's position, which then moves past what was
// read. A read that reaches outside the array throws std::out_of_range; the number reads have moved
// the position past it by then, ReadString() moves only once it has read the whole string.
class ReadByteStream : public ByteStream {
public:
    using ByteStream::ByteStream;

    static uint8_t ReadByte(std::span<const uint8_t> bytes, int offset);
    static int16_t ReadInt16(std::span<const uint8_t> bytes, int offset);
    static int32_t ReadInt32(std::span<const uint8_t> bytes, int offset);
    static float ReadFloat(std::span<const uint8_t> bytes, int offset);
    // UTF-8 text behind a 16-bit unsigned byte count; count = 2 + that count.
    static std::string ReadString(std::span<const uint8_t> bytes, int offset, int& count);

    uint8_t ReadByte();
    int16_t ReadInt16();
    int32_t ReadInt32();
    float ReadFloat();
    std::string ReadString();
};

}  // namespace GameNet
