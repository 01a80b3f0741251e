/*
 * Maps a download to a file path in one folder, and writes, empties and checksums such files.
 * EntryPath only builds a path; callers test for the file themselves and pass the same path to
 * Store. The mutex guards the folder setting, not the files, so a path built earlier still points
 * into the old folder after SetFolder.
 */
#include "engine/io/PackCache.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/io/AtomicFile.h"

namespace KestroEngine {

namespace {

namespace fs = std::filesystem;

std::string SafeName(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    if (const size_t slash = url.find_last_of('/'); slash != std::string_view::npos)
        url.remove_prefix(slash + 1);
    std::string name;
    for (char c : url.substr(0, 96)) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '.' || c == '_' || c == '-';
        name += keep ? c : '_';
    }
    if (name.empty() || name == "." || name == "..") name = "_";
    return name;
}

}  // namespace

PackCache::PackCache(std::string folder) : m_folder(std::move(folder)) {}

PackCache& PackCache::Shared() {
    static PackCache cache;
    return cache;
}

std::string PackCache::folder() const {
    std::lock_guard lock(m_mutex);
    return ResolvedFolder();
}

void PackCache::SetFolder(std::string folder) {
    std::lock_guard lock(m_mutex);
    m_folder = std::move(folder);
}

// The caller must hold m_mutex. An explicit folder wins, then the application's cache path, then
// the system temp folder.
std::string PackCache::ResolvedFolder() const {
    if (!m_folder.empty()) return m_folder;
    const std::string& cache = Application::temporaryCachePath();
    if (!cache.empty()) return cache + "/PackCache";
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path("/tmp") : temp).string() + "/kestro-PackCache";
}

std::string PackCache::EntryPath(std::string_view url, const PackHash& hash, uint32_t crc) const {
    // Eight hex digits and the terminator; 0x1f gives "0000001f", so the CRC part has a fixed
    // width.
    char crcText[9];
    std::snprintf(crcText, sizeof crcText, "%08x", crc);
    return folder() + "/" + SafeName(url) + "-" + hash.ToString() + "-" + crcText;
}

std::string PackCache::Store(const std::string& entryPath, std::span<const uint8_t> bytes) {
    return WriteFileAtomically(
        entryPath, std::span<const char>(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool PackCache::ClearCache(std::string* error) {
    const fs::path root = folder();
    std::error_code ec;
    // A folder that does not exist is already clear.
    if (!fs::exists(root, ec)) return true;
    std::error_code failure;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        // One entry that cannot be removed does not stop the others from going; the last such
        // failure is the one reported.
        fs::remove_all(it->path(), removeError);
        if (removeError) failure = removeError;
    }
    if (ec) failure = ec;
    if (failure) {
        if (error) *error = "cannot clear the pack cache " + root.string() + ": " + failure.message();
        return false;
    }
    return true;
}

uint32_t PackCache::Crc32(std::span<const uint8_t> bytes) noexcept {
    // crc32_z takes a size_t length, so a buffer of 4 GiB or more needs no splitting.
    return static_cast<uint32_t>(crc32_z(0L, bytes.data(), bytes.size()));
}

}  // namespace KestroEngine
