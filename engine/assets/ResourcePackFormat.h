#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KestroEngine {

// The `.kestro3d` file, little endian throughout:
//   header  "KestroP\0", u32 version, u32 asset count, u64 index size in bytes
//   index   per asset, sorted by name: u16 + name, u16 + type name, u64 offset (from the file start),
//           u64 stored size, u64 uncompressed size, u32 CRC32 of the stored bytes, u8 flags (1 = LZ4)
//   data    the stored bytes of each asset
inline constexpr char kPackSignature[8] = {'K', 'e', 's', 't', 'r', 'o', 'P', '\0'};
inline constexpr uint32_t kPackFormatVersion = 1;
inline constexpr size_t kPackHeaderSize = 24;

// One asset as the index lists it.
struct PackEntry {
    std::string name;  // a lower-case key such as "assets/ui/prefabs/uilogin/uilogin.prefab"
    std::string type;  // the asset type name, such as "TextAsset"
    uint64_t offset = 0;
    uint64_t size = 0;  // stored bytes
    uint64_t uncompressedSize = 0;
    uint32_t crc = 0;
    bool lz4 = false;
};

// Reading side. Every failure is an error text that names the pack; nothing here throws on bad input.
class ResourcePackFormat {
public:
    static constexpr size_t kMaxNameLength = 1024;
    static constexpr size_t kMaxTypeLength = 64;
    static constexpr uint32_t kMaxAssets = 1u << 20;

    // Asset names are lookup keys, never paths: printable ASCII or UTF-8, no upper-case ASCII letters,
    // no control bytes, no backslash.
    static bool IsValidAssetName(std::string_view name) noexcept;
    // Letters, digits and '_', starting with a letter.
    static bool IsValidTypeName(std::string_view type) noexcept;

    static bool HasSignature(std::span<const uint8_t> bytes) noexcept;

    // Validates the header and index of a whole pack file.
    static std::optional<std::vector<PackEntry>> ReadIndex(std::span<const uint8_t> file,
                                                           std::string_view packName, std::string* error);

    // The asset's bytes after the CRC test and, for LZ4 entries, bounded decompression into `scratch`.
    // On success `bytes` views either the file or `scratch`.
    static bool ReadEntry(std::span<const uint8_t> file, const PackEntry& entry, std::string_view packName,
                          std::vector<uint8_t>& scratch, std::span<const uint8_t>& bytes, std::string* error);

    static std::string Error(std::string_view packName, std::string_view problem);
};

// Writing side. Deterministic: the same assets give the same bytes (sorted index, no time stamps).
class ResourcePackWriter {
public:
    enum class Compression { Store, Lz4, Auto };  // Auto: LZ4 only when it makes the asset smaller

    // False with `error` for an invalid or repeated name or an invalid type.
    bool Add(std::string name, std::string type, std::span<const uint8_t> bytes,
             Compression compression = Compression::Auto, std::string* error = nullptr);
    size_t assetCount() const noexcept { return m_entries.size(); }

    std::vector<uint8_t> Build() const;
    // Writes a temporary file beside `path` and renames it into place.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

private:
    struct Stored {
        std::string type;
        std::vector<uint8_t> bytes;
        uint64_t uncompressedSize = 0;
        uint32_t crc = 0;
        bool lz4 = false;
    };
    std::map<std::string, Stored> m_entries;
};

// Writes `bytes` to a temporary file beside `path`, then renames it into place.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace KestroEngine
