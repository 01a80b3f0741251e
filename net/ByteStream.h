#pragma once

#include <atomic>
#include <cstdint>
#include <span>

namespace GameNet {

// Numbers and strings in a byte array. Multi-byte numbers are big-endian once CheckBigLittle has run
// (the first TCP socket runs it), in the host's order before. The stream views an array it does not
// own; the array must outlive it.
class ByteStream {
public:
    // Four bytes overlaid on one 32-bit value, as the host stores it.
    union Union {
        uint32_t u;
        struct {
            uint8_t c1, c2, c3, c4;
        };
    };

    explicit ByteStream(std::span<uint8_t> bytes) : m_bytes(bytes) {}

    void Attach(std::span<uint8_t> bytes) {
        m_bytes = bytes;
        m_offset = m_cur = 0;
    }
    void OffSet(int offset) { m_offset = m_cur = offset; }

    // Switches the process to big-endian numbers and logs the host's byte order, once.
    static void CheckBigLittle();
    // 0 (host order) or 1 (big-endian).
    static int byteOrder() noexcept { return s_byteOrder.load(std::memory_order_relaxed); }
    // Tests: back to host order.
    static void ResetByteOrder() noexcept { s_byteOrder.store(0); }

protected:
    // Socket workers read the flag while the main thread may set it.
    static inline std::atomic<int> s_byteOrder{0};

    std::span<uint8_t> m_bytes;
    int m_offset = 0;
    int m_cur = 0;
};

}  // namespace GameNet
