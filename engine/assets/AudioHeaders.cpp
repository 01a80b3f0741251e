/*
 * Works out the channels, sample rate and length of a sound from its container headers, without
 * decoding audio. ParseAudioHeader looks at the first four bytes and hands the whole buffer to the
 * WAV or the Ogg parser. Both read little-endian fields through U16, U32 and U64, which check no
 * bounds, so sizes must be compared before each read. Failures go through Fail, which fills the
 * optional error text and returns an empty result.
 */
#include "engine/assets/AudioHeaders.h"

#include <cstring>
#include <string_view>

namespace KestroEngine {

namespace {

constexpr int kMaxChannels = 255;
constexpr uint32_t kMaxFrequency = 1'536'000;

uint16_t U16(const uint8_t* p) noexcept {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) noexcept {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t U64(const uint8_t* p) noexcept {
    return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32;
}
// Compares tag.size() bytes, so the caller must have made sure that many are left at `p`.
bool Tag(const uint8_t* p, std::string_view tag) noexcept {
    return std::memcmp(p, tag.data(), tag.size()) == 0;
}

std::optional<AudioHeader> Fail(std::string* error, const std::string& problem) {
    if (error) *error = problem;
    return std::nullopt;
}

// The frequency is tested while still unsigned; its upper limit fits an int, so the parsers can
// cast it afterwards.
bool ValidShape(int channels, uint32_t frequency) noexcept {
    return channels >= 1 && channels <= kMaxChannels && frequency >= 1 && frequency <= kMaxFrequency;
}

// One Ogg page header: 27 fixed bytes and the segment table.
struct OggPage {
    uint8_t headerType = 0;
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t headerSize = 0;
    size_t bodySize = 0;
    std::span<const uint8_t> segments;
};

std::optional<OggPage> ReadOggPage(std::span<const uint8_t> bytes, size_t offset) {
    // The offset is tested first because the subtraction is unsigned and would wrap.
    if (offset > bytes.size() || bytes.size() - offset < 27) return std::nullopt;
    const uint8_t* p = bytes.data() + offset;
    if (!Tag(p, "OggS") || p[4] != 0) return std::nullopt;
    OggPage page;
    page.headerType = p[5];
    page.granule = U64(p + 6);
    page.serial = U32(p + 14);
    const size_t segmentCount = p[26];
    page.headerSize = 27 + segmentCount;
    if (bytes.size() - offset < page.headerSize) return std::nullopt;
    page.segments = bytes.subspan(offset + 27, segmentCount);
    // The body length is the sum of the segment lengths: a table of 255, 255 and 40 gives 550
    // bytes.
    for (uint8_t s : page.segments) page.bodySize += s;
    if (bytes.size() - offset - page.headerSize < page.bodySize) return std::nullopt;
    return page;
}

}  // namespace

std::optional<AudioHeader> ParseWavHeader(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        return Fail(error, "not a RIFF/WAVE file");
    AudioHeader header;
    bool haveFormat = false, haveData = false, haveFact = false;
    uint16_t formatTag = 0, blockAlign = 0;
    uint32_t frequency = 0, factSamples = 0;
    uint64_t dataSize = 0;
    size_t pos = 12;
    // `pos` starts at 12, within the size checked above, and the step test at the bottom keeps it
    // from passing the end, so this subtraction cannot wrap.
    while (bytes.size() - pos >= 8) {
        // A chunk is a 4-byte tag, a 4-byte size and then the contents, which start at chunk + 8.
        const uint8_t* chunk = bytes.data() + pos;
        const uint64_t size = U32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        if (Tag(chunk, "data")) {
            // Streamed recordings leave the size at its maximum; what is there is the data.
            dataSize = size < available ? size : available;
            haveData = true;
        } else if (size > available) {
            return Fail(error, "WAV chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                                   "\" runs past the end of the file");
        } else if (Tag(chunk, "fmt ")) {
            // Sixteen bytes cover every field read below; the last one, the block size, sits at
            // content bytes 12 and 13.
            if (size < 16) return Fail(error, "WAV format chunk is too short");
            formatTag = U16(chunk + 8);
            header.channels = U16(chunk + 10);
            frequency = U32(chunk + 12);
            blockAlign = U16(chunk + 20);
            haveFormat = true;
        } else if (Tag(chunk, "fact") && size >= 4) {
            factSamples = U32(chunk + 8);
            haveFact = true;
        }
        // Stops as soon as both are known, so a "fact" count is used only when it comes before
        // that point.
        if (haveFormat && haveData) break;
        // Chunks are padded to an even length: a size of 5 steps 8 + 5 + 1 = 14 bytes. The sum is
        // 64-bit, so a size near the 32-bit maximum does not wrap.
        const uint64_t step = 8 + size + (size & 1);
        // Data whose stated size overruns the file, or a last chunk without its pad byte, ends the
        // walk here.
        if (step > bytes.size() - pos) break;
        pos += static_cast<size_t>(step);
    }
    if (!haveFormat) return Fail(error, "WAV file has no format chunk");
    if (!haveData) return Fail(error, "WAV file has no data chunk");
    if (!ValidShape(header.channels, frequency) || blockAlign == 0)
        return Fail(error, "WAV format chunk has " + std::to_string(header.channels) + " channels at " +
                               std::to_string(frequency) + " Hz and block size " +
                               std::to_string(blockAlign));
    header.frequency = static_cast<int>(frequency);
    // PCM (1), IEEE float (3) and extensible (0xFFFE) count by blocks; compressed formats carry a count.
    const bool countsByBlock = formatTag == 1 || formatTag == 3 || formatTag == 0xFFFE;
    // One block holds one sample of every channel: 176400 bytes of 16-bit stereo with block size 4
    // make 44100 samples, one second at 44100 Hz. A compressed file without a "fact" count is
    // divided the same way.
    header.samples = (!countsByBlock && haveFact) ? int64_t(factSamples) : int64_t(dataSize / blockAlign);
    header.format = AudioFormat::Wav;
    return header;
}

std::optional<AudioHeader> ParseOggVorbisHeader(std::span<const uint8_t> bytes, std::string* error) {
    const auto first = ReadOggPage(bytes, 0);
    if (!first) return Fail(error, "not an Ogg file");
    if (!(first->headerType & 0x02)) return Fail(error, "Ogg file does not begin a stream");
    // The identification header is the first packet and always fits the first page.
    const std::span<const uint8_t> body = bytes.subspan(first->headerSize, first->bodySize);
    // Thirty bytes reach body[29], the last byte tested below.
    if (body.size() < 30 || body[0] != 1 || !Tag(body.data() + 1, "vorbis"))
        return Fail(error, "Ogg stream is not Vorbis");
    const uint32_t version = U32(body.data() + 7);
    const int channels = body[11];
    const uint32_t frequency = U32(body.data() + 12);
    if (version != 0 || !ValidShape(channels, frequency) || !(body[29] & 1))
        return Fail(error, "Vorbis identification header is invalid");

    AudioHeader header;
    header.format = AudioFormat::OggVorbis;
    header.channels = channels;
    header.frequency = static_cast<int>(frequency);
    // The last page of the stream carries the total sample count as its granule position; a truncated
    // file counts up to its last whole page.
    size_t offset = 0;
    while (const auto page = ReadOggPage(bytes, offset)) {
        // A granule of all ones means that no packet ends on the page, so the earlier count
        // stands. Pages of other streams leave it alone too.
        if (page->serial == first->serial && page->granule != ~uint64_t(0) &&
            page->granule <= uint64_t(INT64_MAX))
            header.samples = static_cast<int64_t>(page->granule);
        // A page header is at least 27 bytes, so the offset moves forward on every pass and the
        // loop must end.
        offset += page->headerSize + page->bodySize;
        // Bit 0x04 marks the last page of a stream, so another stream chained after it is not
        // counted.
        if (page->serial == first->serial && (page->headerType & 0x04)) break;
    }
    return header;
}

std::optional<AudioHeader> ParseAudioHeader(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() >= 4 && Tag(bytes.data(), "RIFF")) return ParseWavHeader(bytes, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return ParseOggVorbisHeader(bytes, error);
    return Fail(error, "not a WAV or Ogg Vorbis file");
}

}  // namespace KestroEngine
