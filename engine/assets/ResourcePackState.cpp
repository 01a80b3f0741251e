/*
 * Turns the bytes of an open pack into cached objects. Open builds the entry list and the
 * short-name table; Load resolves a name to an entry index, checks the type, and on a cache miss
 * has Decode read the entry and run its type's factory, which may come back into Load for a
 * sibling. The mutex is not held while decoding, so threads can decode in parallel, and Load looks
 * at the shared state again before it stores the result.
 */
#include "engine/assets/ResourcePackState.h"

#include <algorithm>
#include <exception>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetTypeRegistry.h"

namespace KestroEngine {

namespace {

// Factories may load siblings (a sprite its texture); this bounds a chain of them.
constexpr int kMaxSiblingDepth = 8;
// Counts the factories now nested on this thread. Being per thread, unrelated loads running in
// parallel do not add to each other's depth.
thread_local int t_loadDepth = 0;

// Restores the count on every exit from the scope, including a factory that throws.
struct DepthGuard {
    DepthGuard() { ++t_loadDepth; }
    ~DepthGuard() { --t_loadDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// Only the bytes A to Z change, so multi-byte UTF-8 sequences pass through intact and the result
// does not depend on the locale.
std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "assets/ui/icon.big.png" gives "icon.big". The dot > 0 test keeps a file such as ".config"
// whole, where cutting at its dot would leave an empty name.
std::string AssetShortName(std::string_view key) {
    const size_t slash = key.rfind('/');
    std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    const size_t dot = file.rfind('.');
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

std::optional<size_t> PackContents::Find(std::string_view name, std::string_view type) const {
    const std::string key = ToLowerAscii(name);
    // The binary search relies on the entries being sorted by the same string comparison.
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const PackEntry& entry, const std::string& k) { return entry.name < k; });
    if (it != entries.end() && it->name == key) return static_cast<size_t>(it - entries.begin());
    auto alias = aliases.find(key);
    if (alias == aliases.end()) return std::nullopt;
    for (size_t index : alias->second)
        if (AssetTypeRegistry::IsA(entries[index].type, type)) return index;
    // Returning an entry of another type lets Load report a type mismatch instead of a missing
    // asset. The list has at least one index, since Open creates each one by pushing to it.
    return alias->second.front();
}

std::shared_ptr<const PackContents> PackContents::Open(std::string name,
                                                       std::shared_ptr<const PackStorage> storage,
                                                       std::string* error) {
    auto entries = ResourcePackFormat::ReadIndex(storage->bytes(), name, error);
    if (!entries) return nullptr;
    auto contents = std::make_shared<PackContents>();
    contents->name = std::move(name);
    contents->storage = std::move(storage);
    contents->entries = std::move(*entries);
    for (size_t i = 0; i < contents->entries.size(); ++i) {
        const std::string& key = contents->entries[i].name;
        const size_t slash = key.rfind('/');
        const std::string file = slash == std::string::npos ? key : key.substr(slash + 1);
        const std::string shortName = AssetShortName(key);
        // Entry "ui/common.png" is listed under both "common.png" and "common". Without an
        // extension the two names are equal, and the test below keeps the index from being listed
        // twice.
        contents->aliases[file].push_back(i);
        if (shortName != file) contents->aliases[shortName].push_back(i);
    }
    return contents;
}

// Members are initialised in declaration order: the name is copied before the pointer is moved
// from, and the cache gets its size from m_contents, not from the emptied parameter.
PackState::PackState(std::shared_ptr<const PackContents> contents)
    : m_name(contents->name), m_contents(std::move(contents)), m_loaded(m_contents->entries.size()) {}

bool PackState::unloaded() const {
    std::lock_guard lock(m_mutex);
    return m_unloaded;
}

std::shared_ptr<const PackContents> PackState::contents() const {
    std::lock_guard lock(m_mutex);
    return m_contents;
}

AssetLoadResult PackState::Load(std::string_view name, std::string_view type) {
    AssetLoadResult result;
    auto fail = [&](const std::string& problem) {
        result.error = ResourcePackFormat::Error(m_name, problem);
        return std::move(result);
    };
    // This local reference keeps the entries and the pack bytes alive through the decode, even if
    // Unload drops the member meanwhile.
    std::shared_ptr<const PackContents> contents = this->contents();
    if (!contents) return fail("is unloaded");
    const auto index = contents->Find(name, type);
    if (!index) return fail("has no asset " + Quoted(name));
    const PackEntry& entry = contents->entries[*index];
    if (!AssetTypeRegistry::IsA(entry.type, type))
        return fail("asset " + Quoted(entry.name) + " is a " + entry.type + ", not a " + std::string(type));
    {
        std::lock_guard lock(m_mutex);
        if (m_loaded[*index]) {
            result.object = m_loaded[*index];
            return result;
        }
    }
    // Assets that refer to each other in a circle end here, because neither is cached until its
    // factory returns. Eight factories may be nested; the eighth one's request for an uncached
    // sibling fails. Cached siblings are still served at that depth, as the lookup above comes
    // first.
    if (t_loadDepth >= kMaxSiblingDepth)
        return fail("assets refer to each other too deeply at " + Quoted(entry.name));

    AssetLoadResult decoded = Decode(*contents, *index);
    if (!decoded.object) return decoded;
    std::lock_guard lock(m_mutex);
    // Unload may have run while no lock was held. The fresh object goes into the result before
    // fail moves that result out, so it travels with the error and is not released under the lock.
    if (m_unloaded) {
        result.discarded = std::move(decoded.object);
        return fail("was unloaded while " + Quoted(entry.name) + " loaded");
    }
    // Another thread may have loaded it meanwhile; the first one stays.
    if (!m_loaded[*index])
        m_loaded[*index] = decoded.object;
    else
        result.discarded = std::move(decoded.object);
    result.object = m_loaded[*index];
    return result;
}

// Works without the lock, on contents the caller keeps alive. Failures here set the corrupt flag,
// unlike those Load reports itself.
AssetLoadResult PackState::Decode(const PackContents& contents, size_t index) {
    const PackEntry& entry = contents.entries[index];
    AssetLoadResult result;
    auto corrupt = [&](const std::string& error) {
        result.error = error;
        result.corrupt = true;
        return std::move(result);
    };

    std::vector<uint8_t> scratch;
    std::span<const uint8_t> view;
    std::string error;
    if (!ResourcePackFormat::ReadEntry(contents.storage->bytes(), entry, m_name, scratch, view, &error))
        return corrupt(error);
    const auto type = AssetTypeRegistry::Find(entry.type);
    if (!type || !type->factory)
        return corrupt(ResourcePackFormat::Error(
            m_name, "asset " + Quoted(entry.name) + " has the unknown type " + entry.type));

    AssetSource source;
    source.packName = m_name;
    source.key = entry.name;
    source.type = entry.type;
    // Decompressed bytes exist only in scratch, so that buffer is moved into the source. A stored
    // entry is passed as a view into the pack file, together with the storage it points into.
    source.bytes = entry.lz4 ? AssetBytes(std::move(scratch)) : AssetBytes(contents.storage, view);
    // Weak, so that an asset keeping its loader (a template's resolver) does not keep the pack alive.
    source.loadSibling = [weak = weak_from_this()](std::string_view name, std::string_view siblingType) {
        auto state = weak.lock();
        // The factory sees only the object: null when the state is gone or the sibling's load
        // failed.
        return state ? state->Load(name, siblingType).object : Ref<Object>();
    };

    Ref<Object> object;
    try {
        DepthGuard depth;
        object = type->factory(source, error);
    } catch (const std::exception& e) {
        // A throwing factory is handled like one that returns null, with the exception's text
        // ending up in the message.
        error = e.what();
        object = nullptr;
    }
    if (!object)
        return corrupt(ResourcePackFormat::Error(m_name, "asset " + Quoted(entry.name) + " is not a valid " +
                                                             entry.type +
                                                             (error.empty() ? "" : ": " + error)));
    // A name set by the factory is kept; the short name only fills a gap.
    if (object->name().empty()) object->setName(AssetShortName(entry.name));
    if (auto* asset = dynamic_cast<Asset*>(object.get())) asset->setAssetKey(entry.name);
    result.object = std::move(object);
    return result;
}

// The objects are moved to the caller so that their release happens outside the lock. Decodes
// still running hold their own reference to the contents, so the bytes last until those finish.
std::vector<Ref<Object>> PackState::Unload() {
    std::lock_guard lock(m_mutex);
    m_unloaded = true;
    m_contents = nullptr;
    std::vector<Ref<Object>> loaded;
    for (auto& object : m_loaded)
        if (object.holds()) loaded.push_back(std::move(object));
    m_loaded.clear();
    return loaded;
}

}  // namespace KestroEngine
