#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/PackStorage.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// The validated index of one open pack and its bytes. Immutable, so loader threads share it freely.
struct PackContents {
    std::string name;
    std::shared_ptr<const PackStorage> storage;
    std::vector<PackEntry> entries;  // sorted by name
    // Short names: the file name after the last '/', and that name without its last extension, each
    // with the entries that have it in index order.
    std::unordered_map<std::string, std::vector<size_t>> aliases;

    // The full key first, then a short name, matched in lower case. Of several entries sharing a short
    // name, the first whose type answers `type` wins (a texture and its atlas are both "common"), else
    // the first.
    std::optional<size_t> Find(std::string_view name, std::string_view type = {}) const;

    // Null with `error` (naming the pack) when the header or index is bad.
    static std::shared_ptr<const PackContents> Open(std::string name,
                                                    std::shared_ptr<const PackStorage> storage,
                                                    std::string* error);
};

// The asset's short name: its file name without folders and without its last extension.
std::string AssetShortName(std::string_view key);
std::string ToLowerAscii(std::string_view text);

// One load from a pack. `corrupt` marks failures of the data itself (CRC, LZ4, a decoder), which are
// logged; a missing asset or a type mismatch is not.
struct AssetLoadResult {
    Ref<Object> object;
    std::string error;
    bool corrupt = false;
    // An object decoded while the pack was being unloaded; released wherever the result goes, which for
    // asynchronous loads is the main thread.
    Ref<Object> discarded;
};

// What a pack object and its in-flight loads share. The cache of loaded objects lives here so that
// loader threads can fill it; once unloaded, every load fails.
class PackState : public std::enable_shared_from_this<PackState> {
public:
    explicit PackState(std::shared_ptr<const PackContents> contents);

    const std::string& name() const noexcept { return m_name; }
    bool unloaded() const;
    // Null once unloaded.
    std::shared_ptr<const PackContents> contents() const;

    // Any thread. A loaded asset is cached, so loading it again gives the same object.
    AssetLoadResult Load(std::string_view name, std::string_view type);

    // Marks the pack unloaded, drops its contents and hands back every object loaded from it.
    std::vector<Ref<Object>> Unload();

private:
    AssetLoadResult Decode(const PackContents& contents, size_t index);

    const std::string m_name;
    mutable std::mutex m_mutex;
    std::shared_ptr<const PackContents> m_contents;
    std::vector<Ref<Object>> m_loaded;  // by entry index
    bool m_unloaded = false;
};

}  // namespace KestroEngine
