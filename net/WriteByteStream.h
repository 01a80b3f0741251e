#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "net/ByteStream.h"

namespace GameNet {

// Writes at a given offset (static forms, returning the bytes written) or at the stream's position,
// which then moves past them. A write that does not fit throws std::out_of_range before storing
// anything; a string of more than 65535 UTF-8 bytes, which its 16-bit count cannot hold, throws
// std::length_error.
class WriteByteStream : public ByteStream {
public:
    using ByteStream::ByteStream;

    static int WriteByte(std::span<uint8_t> bytes, uint8_t val, int offset);
    static int WriteInt16(std::span<uint8_t> bytes, int16_t val, int offset);
    static int WriteInt32(std::span<uint8_t> bytes, int32_t val, int offset);
    static int WriteFloat(std::span<uint8_t> bytes, float val, int offset);
    static int WriteString(std::span<uint8_t> bytes, std::string_view val, int offset);

    int WriteByte(uint8_t val);
    int WriteInt16(int16_t val);
    int WriteInt32(int32_t val);
    int WriteFloat(float val);
    int WriteString(std::string_view val);

    // Bytes written since the stream's start.
    int GetWriteLength() const noexcept { return m_cur - m_offset; }
};

}  // namespace GameNet
