#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace KestroEngine {

// The bytes of one pack file, read-only: a memory map of the file, or bytes handed over in memory.
// Packs are replaced on disk by renaming a new file into place, never rewritten in place, so a mapping
// stays valid for as long as it lives.
class PackStorage {
public:
    PackStorage(const PackStorage&) = delete;
    PackStorage& operator=(const PackStorage&) = delete;
    ~PackStorage();

    // Null with `error` (naming the path) when the file cannot be opened or mapped.
    static std::shared_ptr<const PackStorage> MapFile(const std::string& path, std::string* error);
    static std::shared_ptr<const PackStorage> FromBytes(std::vector<uint8_t> bytes);

    std::span<const uint8_t> bytes() const noexcept { return m_view; }

private:
    PackStorage() = default;

    std::vector<uint8_t> m_owned;
    void* m_map = nullptr;
    size_t m_mapSize = 0;
    std::span<const uint8_t> m_view;
};

}  // namespace KestroEngine
