/*
 * Reads and writes the pack format: a signature, version, asset count and index size, then an
 * index sorted by name, then the stored bytes. ReadIndex checks the whole index before it returns
 * any entry, and ReadEntry later checks one asset's range, sizes and CRC and decompresses it if
 * needed. The writer mirrors this: Add validates and compresses an asset, Build lays them out in
 * the order the reader demands, and WriteFile replaces the target through a temporary file.
 */
#include "engine/assets/ResourcePackFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <lz4.h>
#include <lz4hc.h>
#include <unistd.h>
#include <zlib.h>

namespace KestroEngine {

namespace {

constexpr uint8_t kFlagLz4 = 1;
// u16 + 1 name byte, u16 + 1 type byte, three u64, u32, u8.
constexpr uint64_t kMinIndexEntrySize = 2 + 1 + 2 + 1 + 8 * 3 + 4 + 1;
// LZ4 cannot expand a block by more than this factor (plus a little), so a larger claim is corrupt.
constexpr uint64_t kMaxLz4Ratio = 255;

uint32_t Crc32(std::span<const uint8_t> bytes) noexcept {
    return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

// Bounds-checked little-endian cursor over the index.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) noexcept : m_bytes(bytes) {}

    size_t position() const noexcept { return m_pos; }
    size_t remaining() const noexcept { return m_bytes.size() - m_pos; }

    template <class T>
    bool Read(T& value) noexcept {
        // A short read changes neither value nor position. Bytes are joined lowest first: 0x34
        // 0x12 read as a u16 gives 0x1234. The position never passes the end, so remaining()
        // cannot wrap.
        if (remaining() < sizeof(T)) return false;
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(m_bytes[m_pos + i]) << (8 * i);
        value = static_cast<T>(v);
        m_pos += sizeof(T);
        return true;
    }

    bool ReadString(std::string& out) {
        uint16_t length = 0;
        if (!Read(length) || remaining() < length) return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return true;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
};

// Writes as many bytes as T has, so the argument's type or cast is part of the file format; the
// reader must read the same width.
template <class T>
void Put(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(uint64_t(value) >> (8 * i)));
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
    Put(out, static_cast<uint16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Hex32(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08x", value);
    return buffer;
}

bool Fail(std::string* error, std::string_view packName, const std::string& problem) {
    if (error) *error = ResourcePackFormat::Error(packName, problem);
    return false;
}

// The entry's stored bytes lie inside the data area: at or after `dataStart`, before the file's end.
bool EntryInBounds(const PackEntry& entry, uint64_t dataStart, uint64_t fileSize) noexcept {
    // The size is compared first, so the subtraction cannot wrap. In a file of 100 bytes an entry
    // of 40 may start at 60 at the latest, while one of 200 fails before 100 - 200 is computed.
    // Adding offset and size instead could overflow.
    return entry.offset >= dataStart && entry.size <= fileSize && entry.offset <= fileSize - entry.size;
}

// Uncompressed entries must have equal sizes. For LZ4, 10 stored bytes may claim up to 10 * 255 +
// 16 = 2566 bytes; more is refused before ReadEntry allocates for it. The LZ4_MAX_INPUT_SIZE
// limits also keep both sizes within the int arguments of the decompressor.
bool EntrySizesPlausible(const PackEntry& entry) noexcept {
    if (!entry.lz4) return entry.uncompressedSize == entry.size;
    return entry.size > 0 && entry.uncompressedSize > 0 && entry.size <= uint64_t(LZ4_MAX_INPUT_SIZE) &&
           entry.uncompressedSize <= uint64_t(LZ4_MAX_INPUT_SIZE) &&
           entry.uncompressedSize <= entry.size * kMaxLz4Ratio + 16;
}

std::string SizesProblem(const PackEntry& entry) {
    if (!entry.lz4)
        return "stored asset " + Quoted(entry.name) + " has size " + std::to_string(entry.size) +
               " but uncompressed size " + std::to_string(entry.uncompressedSize);
    return "LZ4 asset " + Quoted(entry.name) + " claims " + std::to_string(entry.uncompressedSize) +
           " bytes from " + std::to_string(entry.size) + " stored bytes";
}

std::string BoundsProblem(const PackEntry& entry, uint64_t dataStart, uint64_t fileSize) {
    return "asset " + Quoted(entry.name) + " (offset " + std::to_string(entry.offset) + ", size " +
           std::to_string(entry.size) + ") lies outside the data area (" + std::to_string(dataStart) + ".." +
           std::to_string(fileSize) + ")";
}

}  // namespace

std::string ResourcePackFormat::Error(std::string_view packName, std::string_view problem) {
    return "Resource pack " + Quoted(packName) + ": " + std::string(problem);
}

bool ResourcePackFormat::IsValidAssetName(std::string_view name) noexcept {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 names, pass instead of comparing below 0x20.
    // Capitals are refused because lookups are matched in lower case.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\' || (c >= 'A' && c <= 'Z')) return false;
    }
    return true;
}

bool ResourcePackFormat::IsValidTypeName(std::string_view type) noexcept {
    if (type.empty() || type.size() > kMaxTypeLength) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(type.front())) return false;
    for (char c : type)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

bool ResourcePackFormat::HasSignature(std::span<const uint8_t> bytes) noexcept {
    return bytes.size() >= sizeof kPackSignature &&
           std::memcmp(bytes.data(), kPackSignature, sizeof kPackSignature) == 0;
}

// The checks build on each other: file length before header, index size before the index is cut
// out, count before memory is reserved. The first problem ends the read with nullopt, while a pack
// without assets gives an empty vector.
std::optional<std::vector<PackEntry>> ResourcePackFormat::ReadIndex(std::span<const uint8_t> file,
                                                                    std::string_view packName,
                                                                    std::string* error) {
    const uint64_t fileSize = file.size();
    if (fileSize < kPackHeaderSize) {
        Fail(error, packName,
             "file is " + std::to_string(fileSize) + " bytes, shorter than its " +
                 std::to_string(kPackHeaderSize) + "-byte header");
        return std::nullopt;
    }
    if (!HasSignature(file)) {
        Fail(error, packName, "bad signature, not a resource pack");
        return std::nullopt;
    }
    Cursor header(file.subspan(sizeof kPackSignature, kPackHeaderSize - sizeof kPackSignature));
    uint32_t version = 0, count = 0;
    uint64_t indexSize = 0;
    // These results can be ignored, because the length check above ensures the header is complete.
    header.Read(version);
    header.Read(count);
    header.Read(indexSize);
    if (version != kPackFormatVersion) {
        Fail(error, packName,
             "unsupported format version " + std::to_string(version) + " (this engine reads " +
                 std::to_string(kPackFormatVersion) + ")");
        return std::nullopt;
    }
    if (indexSize > fileSize - kPackHeaderSize) {
        Fail(error, packName,
             "index of " + std::to_string(indexSize) + " bytes runs past the end of the file (" +
                 std::to_string(fileSize) + " bytes)");
        return std::nullopt;
    }
    // Stops a false count before it drives the reserve below. An entry takes at least 35 bytes, so
    // an index of 100 bytes can hold two at most, and a count of 3 needs 105 and fails.
    if (count > kMaxAssets || uint64_t(count) * kMinIndexEntrySize > indexSize) {
        Fail(error, packName,
             "index claims " + std::to_string(count) + " assets in " + std::to_string(indexSize) + " bytes");
        return std::nullopt;
    }

    const uint64_t dataStart = kPackHeaderSize + indexSize;
    Cursor index(file.subspan(kPackHeaderSize, static_cast<size_t>(indexSize)));
    std::vector<PackEntry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        PackEntry entry;
        uint8_t flags = 0;
        if (!index.ReadString(entry.name) || !index.ReadString(entry.type) || !index.Read(entry.offset) ||
            !index.Read(entry.size) || !index.Read(entry.uncompressedSize) || !index.Read(entry.crc) ||
            !index.Read(flags)) {
            Fail(error, packName, "index entry " + std::to_string(i) + " is truncated");
            return std::nullopt;
        }
        if (!IsValidAssetName(entry.name)) {
            Fail(error, packName, "index entry " + std::to_string(i) + " has an invalid asset name");
            return std::nullopt;
        }
        if (!IsValidTypeName(entry.type)) {
            Fail(error, packName, "asset " + Quoted(entry.name) + " has an invalid type name");
            return std::nullopt;
        }
        if (flags & ~kFlagLz4) {
            Fail(error, packName, "asset " + Quoted(entry.name) + " has unknown flags " + Hex32(flags));
            return std::nullopt;
        }
        entry.lz4 = (flags & kFlagLz4) != 0;
        // Names must rise strictly, so comparing with the previous entry alone finds both disorder
        // and duplicates.
        if (!entries.empty() && entry.name <= entries.back().name) {
            Fail(error, packName,
                 entry.name == entries.back().name ? "asset " + Quoted(entry.name) + " is listed twice"
                                                   : "index is not sorted by name (" + Quoted(entry.name) +
                                                         " after " + Quoted(entries.back().name) + ")");
            return std::nullopt;
        }
        if (!EntryInBounds(entry, dataStart, fileSize)) {
            Fail(error, packName, BoundsProblem(entry, dataStart, fileSize));
            return std::nullopt;
        }
        if (!EntrySizesPlausible(entry)) {
            Fail(error, packName, SizesProblem(entry));
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    // The count and the index size must agree exactly; leftover bytes mean that one of them is
    // wrong.
    if (index.remaining() != 0) {
        Fail(error, packName,
             "index has " + std::to_string(index.remaining()) + " bytes after its last entry");
        return std::nullopt;
    }
    return entries;
}

// On success bytes points into the file for an uncompressed entry and into scratch for an LZ4 one,
// so the caller has to keep both alive and leave scratch alone while using it. On failure bytes is
// not changed. The start of the data area is not passed in, so the end of the header serves as the
// lower bound.
bool ResourcePackFormat::ReadEntry(std::span<const uint8_t> file, const PackEntry& entry,
                                   std::string_view packName, std::vector<uint8_t>& scratch,
                                   std::span<const uint8_t>& bytes, std::string* error) {
    // Entries normally come from ReadIndex of the same file; checked again so a stray one cannot overrun.
    if (!EntryInBounds(entry, kPackHeaderSize, file.size()))
        return Fail(error, packName, BoundsProblem(entry, kPackHeaderSize, file.size()));
    if (!EntrySizesPlausible(entry)) return Fail(error, packName, SizesProblem(entry));

    const auto stored = file.subspan(static_cast<size_t>(entry.offset), static_cast<size_t>(entry.size));
    const uint32_t crc = Crc32(stored);
    if (crc != entry.crc)
        return Fail(error, packName,
                    "asset " + Quoted(entry.name) + " fails its CRC check (index " + Hex32(entry.crc) +
                        ", data " + Hex32(crc) + ")");
    if (!entry.lz4) {
        bytes = stored;
        return true;
    }
    scratch.resize(static_cast<size_t>(entry.uncompressedSize));
    const int produced = LZ4_decompress_safe(
        reinterpret_cast<const char*>(stored.data()), reinterpret_cast<char*>(scratch.data()),
        static_cast<int>(stored.size()), static_cast<int>(scratch.size()));
    // Output shorter than the index claims counts as corrupt too; otherwise the tail of scratch
    // would pass as asset data.
    if (produced < 0 || uint64_t(produced) != entry.uncompressedSize) {
        scratch.clear();
        return Fail(error, packName, "asset " + Quoted(entry.name) + " holds corrupt LZ4 data");
    }
    bytes = scratch;
    return true;
}

// Non-empty input is tried with LZ4 HC in any mode except Store. Lz4 keeps the packed form even
// when it is larger, other modes only when it saves space: 100 bytes that pack to 104 are then
// stored as they are. A failed compression falls back to plain bytes, and a refused asset leaves
// the writer unchanged.
bool ResourcePackWriter::Add(std::string name, std::string type, std::span<const uint8_t> bytes,
                             Compression compression, std::string* error) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = problem;
        return false;
    };
    if (!ResourcePackFormat::IsValidAssetName(name)) return fail("invalid asset name \"" + name + "\"");
    if (!ResourcePackFormat::IsValidTypeName(type))
        return fail("invalid type name \"" + type + "\" for asset \"" + name + "\"");
    if (m_entries.count(name)) return fail("asset \"" + name + "\" is added twice");
    // LZ4 takes its sizes as int with this maximum, so larger input is stored plain even if Lz4
    // was asked for.
    if (bytes.size() > uint64_t(LZ4_MAX_INPUT_SIZE) && compression != Compression::Store)
        compression = Compression::Store;

    Stored stored;
    stored.type = std::move(type);
    stored.uncompressedSize = bytes.size();
    // Empty assets stay plain, since the reader refuses an LZ4 entry with a size of zero.
    if (compression != Compression::Store && !bytes.empty()) {
        std::vector<uint8_t> packed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(bytes.size()))));
        const int size = LZ4_compress_HC(
            reinterpret_cast<const char*>(bytes.data()), reinterpret_cast<char*>(packed.data()),
            static_cast<int>(bytes.size()), static_cast<int>(packed.size()), LZ4HC_CLEVEL_DEFAULT);
        if (size > 0 && (compression == Compression::Lz4 || size_t(size) < bytes.size())) {
            packed.resize(static_cast<size_t>(size));
            stored.bytes = std::move(packed);
            stored.lz4 = true;
        }
    }
    if (!stored.lz4) stored.bytes.assign(bytes.begin(), bytes.end());
    stored.crc = Crc32(stored.bytes);
    m_entries.emplace(std::move(name), std::move(stored));
    return true;
}

std::vector<uint8_t> ResourcePackWriter::Build() const {
    // Offsets count from the start of the file, so the index size is needed before the first entry
    // is written. An asset a.txt of type TextAsset takes 2 + 5 + 2 + 9 + 24 + 4 + 1 = 47 bytes.
    uint64_t indexSize = 0;
    for (const auto& [name, stored] : m_entries)
        indexSize += 2 + name.size() + 2 + stored.type.size() + 8 * 3 + 4 + 1;

    std::vector<uint8_t> out;
    out.insert(out.end(), std::begin(kPackSignature), std::end(kPackSignature));
    Put(out, kPackFormatVersion);
    Put(out, static_cast<uint32_t>(m_entries.size()));
    Put(out, indexSize);

    uint64_t offset = kPackHeaderSize + indexSize;
    // ReadIndex refuses unsorted names, so m_entries has to iterate in ascending name order. The
    // data loop below walks it the same way, which is what makes the offsets true.
    for (const auto& [name, stored] : m_entries) {
        PutString(out, name);
        PutString(out, stored.type);
        Put(out, offset);
        Put(out, static_cast<uint64_t>(stored.bytes.size()));
        Put(out, stored.uncompressedSize);
        Put(out, stored.crc);
        Put(out, static_cast<uint8_t>(stored.lz4 ? kFlagLz4 : 0));
        offset += stored.bytes.size();
    }
    out.reserve(static_cast<size_t>(offset));
    for (const auto& [name, stored] : m_entries)
        out.insert(out.end(), stored.bytes.begin(), stored.bytes.end());
    return out;
}

bool ResourcePackWriter::WriteFile(const std::string& path, std::string* error) const {
    return WriteFileAtomically(path, Build(), error);
}

// Writes and flushes a temporary file beside the target, then renames it over the target. Both are
// in one directory, so the rename swaps the file in one step and a failure before it leaves the
// old file as it was.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    const std::string temp = path + ".tmp";
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // An interrupted write is tried again, and a partial one continues from where it stopped;
        // zero or another error gives up.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close may overwrite errno, and fail builds its text from it.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot write");
        }
        written += size_t(n);
    }
    // Flushed before the rename, so that a crash does not leave the target name on a file whose
    // data never reached the disk.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("cannot flush");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename into place");
    return true;
}

}  // namespace KestroEngine
