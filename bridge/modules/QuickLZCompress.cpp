#include <algorithm>
#include <array>
#include <string>

#include "bridge/modules/QuickLZ.h"
#include "bridge/modules/QuickLZFormat.h"

namespace QF = QuickLZFormat;

namespace {

// Writes items behind control words; a word is written once its 31 bits are used.
class ItemWriter {
public:
    explicit ItemWriter(std::vector<std::uint8_t>& out) : m_out(out) { StartWord(); }

    void Literal(std::uint8_t byte) {
        NextBit(0);
        m_out.push_back(byte);
    }

    // The caller appends the back-reference's code bytes right after.
    void MatchBit() { NextBit(1); }

    void Code(std::uint32_t code, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) m_out.push_back(static_cast<std::uint8_t>(code >> (8 * i)));
    }

    void Finish() {
        while ((m_control & 1) == 0) m_control >>= 1;  // unused bits read as literals
        PutWord((m_control >> 1) | QF::kSentinel);
    }

private:
    void NextBit(std::uint32_t bit) {
        if (m_control & 1) {
            PutWord((m_control >> 1) | QF::kSentinel);
            StartWord();
        }
        m_control = (m_control >> 1) | (bit << 31);
    }

    void StartWord() {
        m_wordAt = m_out.size();
        m_out.insert(m_out.end(), QF::kControlWordSize, 0);
        m_control = QF::kSentinel;
    }

    void PutWord(std::uint32_t word) {
        for (std::size_t i = 0; i < QF::kControlWordSize; ++i)
            m_out[m_wordAt + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }

    std::vector<std::uint8_t>& m_out;
    std::size_t m_wordAt = 0;
    std::uint32_t m_control = QF::kSentinel;
};

std::size_t MatchLength(std::span<const std::uint8_t> data, std::size_t source, std::size_t at,
                        std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && data[source + n] == data[at + n]) ++n;
    return n;
}

// Longest match allowed at `at`: none may reach into the last bytes.
std::size_t MatchLimit(std::size_t size, std::size_t at) {
    return std::min(QF::kMaxMatch, size - QF::kUncompressedEnd - at);
}

// Level 1: the source is the latest position with the same hash, the one the decoder will also
// have in its table; positions inside a back-reference are never entered, on either side.
void CompressFast(std::span<const std::uint8_t> data, ItemWriter& w) {
    std::vector<std::int64_t> table(QF::kHashValues, -1);
    const std::size_t size = data.size();
    std::size_t at = 0;
    while (size >= QF::kTailLiterals && at <= size - QF::kTailLiterals) {
        const std::uint32_t hash = QF::Hash3(data.data() + at);
        const std::int64_t source = table[hash];
        table[hash] = static_cast<std::int64_t>(at);
        std::size_t length = 0;
        if (source >= 0 && at - static_cast<std::size_t>(source) >= QF::kMinOffset)
            length = MatchLength(data, static_cast<std::size_t>(source), at, MatchLimit(size, at));
        if (length >= 3) {
            w.MatchBit();
            if (length < 18)
                w.Code((hash << 4) | static_cast<std::uint32_t>(length - 2), 2);
            else
                w.Code((hash << 4) | static_cast<std::uint32_t>(length << 16), 3);
            at += length;
        } else {
            w.Literal(data[at++]);
        }
    }
    while (at < size) w.Literal(data[at++]);
}

// Level 3: the longest of the last 16 positions with the same hash, coded by distance.
void CompressSmall(std::span<const std::uint8_t> data, ItemWriter& w) {
    constexpr std::size_t kWays = 16;
    struct Bucket {
        std::array<std::int64_t, kWays> positions;
        std::size_t count = 0;
    };
    std::vector<Bucket> table(QF::kHashValues);
    auto insert = [&](std::size_t at) {
        Bucket& b = table[QF::Hash3(data.data() + at)];
        b.positions[b.count++ % kWays] = static_cast<std::int64_t>(at);
    };
    const std::size_t size = data.size();
    std::size_t at = 0;
    while (size >= QF::kTailLiterals && at <= size - QF::kTailLiterals) {
        const Bucket& b = table[QF::Hash3(data.data() + at)];
        const std::size_t limit = MatchLimit(size, at);
        std::size_t best = 0, bestOffset = 0;
        for (std::size_t k = 0; k < std::min(b.count, kWays); ++k) {
            const std::size_t offset = at - static_cast<std::size_t>(b.positions[k]);
            if (offset < QF::kMinOffset || offset > QF::kMaxOffset3) continue;
            const std::size_t length = MatchLength(data, at - offset, at, limit);
            if (length > best || (length == best && offset < bestOffset)) {
                best = length;
                bestOffset = offset;
            }
        }
        if (best < 3) {
            insert(at);
            w.Literal(data[at++]);
            continue;
        }
        const auto length = static_cast<std::uint32_t>(best);
        const auto offset = static_cast<std::uint32_t>(bestOffset);
        w.MatchBit();
        if (length == 3 && offset <= 63)
            w.Code(offset << 2, 1);
        else if (length == 3 && offset <= 16383)
            w.Code((offset << 2) | 1, 2);
        else if (length <= 18 && offset <= 1023)
            w.Code(((length - 3) << 2) | (offset << 6) | 2, 2);
        else if (length <= 33)
            w.Code(((length - 2) << 2) | (offset << 7) | 3, 3);
        else
            w.Code(((length - 3) << 7) | (offset << 15) | 3, 4);
        for (std::size_t i = 0; i < best; ++i) insert(at + i);
        at += best;
    }
    while (at < size) w.Literal(data[at++]);
}

void WriteHeader(std::vector<std::uint8_t>& out, std::size_t headerSize, bool compressed, int level,
                 std::size_t dataSize) {
    std::uint8_t flags = static_cast<std::uint8_t>(QF::kVersionFlag | (level << QF::kLevelShift));
    if (compressed) flags |= QF::kCompressedFlag;
    if (headerSize == QF::kLongHeader) flags |= QF::kLongHeaderFlag;
    out[0] = flags;
    const std::size_t field = (headerSize - 1) / 2;
    for (std::size_t i = 0; i < field; ++i) {
        out[1 + i] = static_cast<std::uint8_t>(out.size() >> (8 * i));
        out[1 + field + i] = static_cast<std::uint8_t>(dataSize >> (8 * i));
    }
}

}  // namespace

std::vector<std::uint8_t> QuickLZ::compress(std::span<const std::uint8_t> data, int level) {
    if (level != kFastLevel && level != kSmallLevel)
        throw QuickLZError("QuickLZ level " + std::to_string(level) + " is not supported (use 1 or 3)");
    if (data.size() > QF::kMaxInput) throw QuickLZError("QuickLZ input is too large");
    const std::size_t headerSize = data.size() < QF::kShortHeaderLimit ? QF::kShortHeader : QF::kLongHeader;
    std::vector<std::uint8_t> out(headerSize, 0);
    if (!data.empty()) {
        out.reserve(headerSize + data.size() + data.size() / 31 * 4 + 8);
        ItemWriter w(out);
        if (level == kFastLevel)
            CompressFast(data, w);
        else
            CompressSmall(data, w);
        w.Finish();
    }
    if (data.empty() || out.size() >= headerSize + data.size()) {
        out.resize(headerSize);
        out.insert(out.end(), data.begin(), data.end());
        WriteHeader(out, headerSize, false, level, data.size());
    } else {
        WriteHeader(out, headerSize, true, level, data.size());
    }
    return out;
}
