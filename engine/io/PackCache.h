#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/PackHash.h"

namespace KestroEngine {

// The folder of downloaded packs kept for cached downloads. An entry is keyed by the file name of the
// address, the content hash and the CRC the caller expects, so two packs fetched under one hash (the
// manifest and the size file of a patch) do not collide. Entries are written atomically and checked
// against their CRC (when it is not 0) each time they are used.
class PackCache {
public:
    explicit PackCache(std::string folder = {});

    // <Application::temporaryCachePath()>/PackCache, or the system temp folder before the app is set up.
    static PackCache& Shared();

    // Thread-safe.
    std::string folder() const;
    void SetFolder(std::string folder);

    // The entry's path; the name part comes from the address's last path segment without its query,
    // reduced to [A-Za-z0-9._-].
    std::string EntryPath(std::string_view url, const PackHash& hash, uint32_t crc) const;

    // Returns an error text, empty on success. Safe from any thread.
    static std::string Store(const std::string& entryPath, std::span<const uint8_t> bytes);

    // Removes every entry (and any temp file left by an interrupted write). False with `error` on failure.
    bool ClearCache(std::string* error = nullptr);

    static uint32_t Crc32(std::span<const uint8_t> bytes) noexcept;

private:
    std::string ResolvedFolder() const;

    mutable std::mutex m_mutex;
    std::string m_folder;
};

}  // namespace KestroEngine
