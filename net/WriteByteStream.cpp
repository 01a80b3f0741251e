#include "net/WriteByteStream.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "net/ByteStreamRange.h"

namespace GameNet {

namespace {

int WriteUnsigned(std::span<uint8_t> bytes, uint32_t value, int offset, int size, bool bigEndian) {
    Detail::CheckRange(bytes.size(), offset, static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        bytes[static_cast<size_t>(offset + i)] =
            static_cast<uint8_t>(value >> (8 * (bigEndian ? size - 1 - i : i)));
    return size;
}

}  // namespace

int WriteByteStream::WriteByte(std::span<uint8_t> bytes, uint8_t val, int offset) {
    Detail::CheckRange(bytes.size(), offset, 1);
    bytes[static_cast<size_t>(offset)] = val;
    return 1;
}

int WriteByteStream::WriteInt16(std::span<uint8_t> bytes, int16_t val, int offset) {
    return WriteUnsigned(bytes, static_cast<uint16_t>(val), offset, 2, byteOrder() == 1);
}

int WriteByteStream::WriteInt32(std::span<uint8_t> bytes, int32_t val, int offset) {
    return WriteUnsigned(bytes, static_cast<uint32_t>(val), offset, 4, byteOrder() == 1);
}

int WriteByteStream::WriteFloat(std::span<uint8_t> bytes, float val, int offset) {
    return WriteInt32(bytes, std::bit_cast<int32_t>(val), offset);
}

int WriteByteStream::WriteString(std::span<uint8_t> bytes, std::string_view val, int offset) {
    if (val.size() > 0xFFFF)
        throw std::length_error("byte stream: a string of " + std::to_string(val.size()) +
                                " bytes does not fit a 16-bit count");
    Detail::CheckRange(bytes.size(), offset, 2 + val.size());
    if (!val.empty()) std::memcpy(bytes.data() + offset + 2, val.data(), val.size());
    WriteInt16(bytes, static_cast<int16_t>(static_cast<uint16_t>(val.size())), offset);
    return 2 + static_cast<int>(val.size());
}

int WriteByteStream::WriteByte(uint8_t val) {
    const int n = WriteByte(m_bytes, val, m_cur);
    m_cur += n;
    return n;
}

int WriteByteStream::WriteInt16(int16_t val) {
    const int n = WriteInt16(m_bytes, val, m_cur);
    m_cur += n;
    return n;
}

int WriteByteStream::WriteInt32(int32_t val) {
    const int n = WriteInt32(m_bytes, val, m_cur);
    m_cur += n;
    return n;
}

int WriteByteStream::WriteFloat(float val) {
    const int n = WriteFloat(m_bytes, val, m_cur);
    m_cur += n;
    return n;
}

int WriteByteStream::WriteString(std::string_view val) {
    const int n = WriteString(m_bytes, val, m_cur);
    m_cur += n;
    return n;
}

}  // namespace GameNet
