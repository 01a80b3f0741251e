#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The protocol-buffer wire format: varints, zigzag, fixed-width little-endian values and
// length-delimited bytes. The reader checks every length against the bytes it holds.
namespace PbWire {

enum WireType : std::uint32_t {
    Varint = 0,
    Fixed64 = 1,
    Length = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5
};

constexpr std::uint32_t kMaxFieldNumber = (1u << 29) - 1;

// Malformed input for decoding.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

inline void PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

inline void PutTag(std::string& out, std::uint32_t number, WireType type) {
    PutVarint(out, (std::uint64_t{number} << 3) | type);
}

inline void PutFixed(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// Puts the length of everything written since `start` in front of it.
inline void PrefixLength(std::string& out, std::size_t start) {
    std::string length;
    PutVarint(length, out.size() - start);
    out.insert(start, length);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool AtEnd() const { return m_at == m_end; }

    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_at == m_end) throw Error("truncated varint");
            const auto byte = static_cast<std::uint8_t>(*m_at++);
            if (shift == 63 && byte > 1) throw Error("varint is too long");
            v |= std::uint64_t{byte & 0x7fu} << shift;
            if (byte < 0x80) return v;
        }
        throw Error("varint is too long");
    }

    std::uint64_t Fixed(int bytes) {
        if (m_end - m_at < bytes) throw Error("truncated fixed-width value");
        std::uint64_t v = 0;
        for (int i = bytes; i-- > 0;) v = (v << 8) | static_cast<std::uint8_t>(m_at[i]);
        m_at += bytes;
        return v;
    }

    std::string_view Bytes() {
        const std::uint64_t length = Varint();
        if (length > static_cast<std::uint64_t>(m_end - m_at)) throw Error("length runs past the end");
        std::string_view bytes(m_at, static_cast<std::size_t>(length));
        m_at += length;
        return bytes;
    }

    // Reads a tag; the field number and wire type are checked.
    void Tag(std::uint32_t& number, WireType& type) {
        const std::uint64_t tag = Varint();
        if (tag > 0xffffffffu) throw Error("tag is too large");
        number = static_cast<std::uint32_t>(tag >> 3);
        const auto wire = static_cast<std::uint32_t>(tag & 7);
        if (number == 0) throw Error("field number 0");
        if (wire > Fixed32) throw Error("invalid wire type " + std::to_string(wire));
        type = static_cast<WireType>(wire);
    }

private:
    const char* m_at;
    const char* m_end;
};

}  // namespace PbWire
