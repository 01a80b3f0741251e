/*
 * Decodes integers, floats and length-prefixed strings from a byte array. The static readers check
 * the range and assemble the bytes in the order byteOrder() selects; the member readers call them
 * at m_cur and move it forward.
 */
#include "net/ReadByteStream.h"

#include <bit>

#include "net/ByteStreamRange.h"

namespace GameNet {

namespace {

uint32_t ReadUnsigned(std::span<const uint8_t> bytes, int offset, int size, bool bigEndian) {
    Detail::CheckRange(bytes.size(), offset, static_cast<size_t>(size));
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const uint32_t b = bytes[static_cast<size_t>(offset + i)];
        // Big-endian puts the first byte in the highest place: bytes 01 02 give 258 that way and
        // 513 in little-endian order.
        value |= b << (8 * (bigEndian ? size - 1 - i : i));
    }
    return value;
}

}  // namespace

uint8_t ReadByteStream::ReadByte(std::span<const uint8_t> bytes, int offset) {
    Detail::CheckRange(bytes.size(), offset, 1);
    return bytes[static_cast<size_t>(offset)];
}

int16_t ReadByteStream::ReadInt16(std::span<const uint8_t> bytes, int offset) {
    // Two bytes fill only the low 16 bits, so the sign appears in the last cast: FF FE read
    // big-endian is 65534, then -2.
    return static_cast<int16_t>(static_cast<uint16_t>(ReadUnsigned(bytes, offset, 2, byteOrder() == 1)));
}

int32_t ReadByteStream::ReadInt32(std::span<const uint8_t> bytes, int offset) {
    return static_cast<int32_t>(ReadUnsigned(bytes, offset, 4, byteOrder() == 1));
}

float ReadByteStream::ReadFloat(std::span<const uint8_t> bytes, int offset) {
    return std::bit_cast<float>(ReadInt32(bytes, offset));
}

std::string ReadByteStream::ReadString(std::span<const uint8_t> bytes, int offset, int& count) {
    // Back to unsigned, because a count above 32767 comes out of ReadInt16 as a negative number.
    const auto length = static_cast<uint16_t>(ReadInt16(bytes, offset));
    // Covers the prefix and the text together, before a pointer into the text is formed.
    Detail::CheckRange(bytes.size(), offset, 2 + size_t{length});
    const auto* start = reinterpret_cast<const char*>(bytes.data() + offset + 2);
    count = 2 + length;
    return std::string(start, length);
}

uint8_t ReadByteStream::ReadByte() {
    const int at = m_cur;
    m_cur += 1;
    return ReadByte(m_bytes, at);
}

int16_t ReadByteStream::ReadInt16() {
    const int at = m_cur;
    m_cur += 2;
    return ReadInt16(m_bytes, at);
}

int32_t ReadByteStream::ReadInt32() {
    const int at = m_cur;
    m_cur += 4;
    return ReadInt32(m_bytes, at);
}

float ReadByteStream::ReadFloat() {
    const int at = m_cur;
    m_cur += 4;
    return ReadFloat(m_bytes, at);
}

std::string ReadByteStream::ReadString() {
    int count = 0;
    std::string value = ReadString(m_bytes, m_cur, count);
    m_cur += count;
    return value;
}

}  // namespace GameNet
