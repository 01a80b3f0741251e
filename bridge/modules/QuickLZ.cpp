#include "bridge/modules/QuickLZ.h"

#include <algorithm>
#include <bit>
#include <string>

#include "bridge/modules/QuickLZFormat.h"

namespace QF = QuickLZFormat;

namespace {

struct Header {
    std::uint8_t flags;
    std::size_t headerSize;
    std::size_t blockSize;
    std::size_t dataSize;
};

Header ReadHeader(std::span<const std::uint8_t> block) {
    if (block.empty()) throw QuickLZError("QuickLZ block is empty");
    Header h{};
    h.flags = block[0];
    h.headerSize = (h.flags & QF::kLongHeaderFlag) ? QF::kLongHeader : QF::kShortHeader;
    if (block.size() < h.headerSize)
        throw QuickLZError("QuickLZ block of " + std::to_string(block.size()) +
                           " bytes is shorter than its " + std::to_string(h.headerSize) + "-byte header");
    const std::size_t field = (h.headerSize - 1) / 2;
    h.blockSize = QF::ReadLE(block.data() + 1, field);
    h.dataSize = QF::ReadLE(block.data() + 1 + field, field);
    return h;
}

// Decodes the payload of a compressed block: the items of `level` until `dataSize` bytes are out.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> payload, std::size_t dataSize, int level)
        : m_in(payload), m_size(dataSize), m_level(level) {
        // A corrupt header may claim gigabytes: grow with the input rather than trusting it.
        m_out.reserve(std::min(dataSize, payload.size() * 4 + 64));
        if (level == 1) m_table.assign(QF::kHashValues, kNone);
    }

    std::vector<std::uint8_t> Run() {
        const auto matchLimit =
            static_cast<std::int64_t>(m_size) - static_cast<std::int64_t>(QF::kTailLiterals);
        std::uint32_t control = 1;
        while (m_out.size() < m_size) {
            if (control == 1) control = ReadControlWord();
            if (control & 1) {
                control >>= 1;
                Match();
            } else if (static_cast<std::int64_t>(m_out.size()) < matchLimit) {
                // A run of up to four literals, as many as the control bits give.
                std::size_t run = static_cast<std::size_t>(std::countr_zero(control | 0x10));
                Need(run);
                m_out.insert(m_out.end(), m_in.begin() + static_cast<std::ptrdiff_t>(m_at),
                             m_in.begin() + static_cast<std::ptrdiff_t>(m_at + run));
                m_at += run;
                control >>= run;
                if (m_level == 1 && m_out.size() >= 3) HashUpTo(m_out.size() - 3);
            } else {
                Tail(control);
            }
        }
        return std::move(m_out);
    }

private:
    static constexpr std::int64_t kNone = -1;

    [[noreturn]] static void Corrupt(const std::string& why) {
        throw QuickLZError("corrupt QuickLZ block: " + why);
    }

    void Need(std::size_t n) const {
        if (n > m_in.size() - m_at) Corrupt("payload ends early");
    }

    std::uint32_t ReadControlWord() {
        Need(QF::kControlWordSize);
        std::uint32_t word = QF::ReadLE(m_in.data() + m_at, QF::kControlWordSize);
        m_at += QF::kControlWordSize;
        if (word == 0) Corrupt("control word without sentinel");
        return word;
    }

    std::uint32_t Fetch(std::size_t n) {
        Need(n);
        std::uint32_t v = QF::ReadLE(m_in.data() + m_at, n);
        m_at += n;
        return v;
    }

    void Match() {
        std::size_t length = 0;
        std::size_t source = 0;
        const std::size_t at = m_out.size();
        if (m_level == 1) {
            Need(2);
            std::uint32_t code = QF::ReadLE(m_in.data() + m_at, 2);
            std::uint32_t hash = (code >> 4) & 0xfff;
            if ((code & 0xf) != 0) {
                length = (code & 0xf) + 2;
                m_at += 2;
            } else {
                length = Fetch(3) >> 16;
                if (length < 3) Corrupt("match shorter than 3 bytes");
            }
            if (m_table[hash] == kNone) Corrupt("match names an empty hash entry");
            source = static_cast<std::size_t>(m_table[hash]);
        } else {
            Need(1);
            std::uint8_t first = m_in[m_at];
            std::size_t offset = 0;
            if ((first & 3) == 0) {
                offset = Fetch(1) >> 2;
                length = 3;
            } else if ((first & 2) == 0) {
                offset = Fetch(2) >> 2;
                length = 3;
            } else if ((first & 1) == 0) {
                std::uint32_t code = Fetch(2);
                offset = code >> 6;
                length = ((code >> 2) & 15) + 3;
            } else if ((first & 127) != 3) {
                std::uint32_t code = Fetch(3);
                offset = (code >> 7) & 0x1ffff;
                length = ((code >> 2) & 0x1f) + 2;
            } else {
                std::uint32_t code = Fetch(4);
                offset = code >> 15;
                length = ((code >> 7) & 255) + 3;
            }
            if (offset == 0 || offset > at) Corrupt("match reaches before the start");
            source = at - offset;
        }
        if (length > m_size - at) Corrupt("match runs past the end");
        // Byte by byte: a source may overlap the bytes being written.
        for (std::size_t i = 0; i < length; ++i) m_out.push_back(m_out[source + i]);
        if (m_level == 1) {
            HashUpTo(at);
            m_lastHashed =
                static_cast<std::int64_t>(m_out.size()) - 1;  // a match's inner bytes are never hashed
        }
    }

    // The last bytes are literals whatever their control bits say; the words there are skipped.
    void Tail(std::uint32_t control) {
        while (m_out.size() < m_size) {
            if (control == 1) {
                Need(QF::kControlWordSize);
                m_at += QF::kControlWordSize;
                control = QF::kSentinel;
            }
            Need(1);
            m_out.push_back(m_in[m_at++]);
            control >>= 1;
        }
    }

    void HashUpTo(std::size_t last) {
        while (m_lastHashed < static_cast<std::int64_t>(last)) {
            ++m_lastHashed;
            m_table[QF::Hash3(m_out.data() + m_lastHashed)] = m_lastHashed;
        }
    }

    std::span<const std::uint8_t> m_in;
    std::size_t m_at = 0;
    std::size_t m_size;
    int m_level;
    std::vector<std::uint8_t> m_out;
    std::vector<std::int64_t> m_table;
    std::int64_t m_lastHashed = -1;
};

}  // namespace

std::size_t QuickLZ::sizeDecompressed(std::span<const std::uint8_t> block) {
    return ReadHeader(block).dataSize;
}

std::size_t QuickLZ::sizeCompressed(std::span<const std::uint8_t> block) {
    return ReadHeader(block).blockSize;
}

std::vector<std::uint8_t> QuickLZ::decompress(std::span<const std::uint8_t> block) {
    const Header h = ReadHeader(block);
    if (h.blockSize < h.headerSize) throw QuickLZError("corrupt QuickLZ block: size smaller than its header");
    if (h.blockSize > block.size())
        throw QuickLZError("QuickLZ block is truncated: " + std::to_string(block.size()) + " of " +
                           std::to_string(h.blockSize) + " bytes");
    const auto payload = block.subspan(h.headerSize, h.blockSize - h.headerSize);
    if (!(h.flags & QF::kCompressedFlag)) {
        if (payload.size() != h.dataSize) throw QuickLZError("corrupt QuickLZ block: stored size mismatch");
        return {payload.begin(), payload.end()};
    }
    const int level = (h.flags & QF::kLevelMask) >> QF::kLevelShift;
    if (level != kFastLevel && level != kSmallLevel)
        throw QuickLZError("QuickLZ level " + std::to_string(level) + " is not supported");
    if (h.flags & QF::kStreamingMask) throw QuickLZError("QuickLZ streaming blocks are not supported");
    return Decoder(payload, h.dataSize, level).Run();
}
