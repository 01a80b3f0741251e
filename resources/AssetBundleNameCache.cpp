/*
 * Turns UI names into pack names and keeps each result, so the text is built once per spelling.
 * Both getters share Cached and differ in their map and folder.
 */
#include "resources/AssetBundleNameCache.h"

#include "resources/StringKeyMap.h"

namespace {

struct Caches {
    // Two maps, because one name may be both an atlas and a prefab, with different packs.
    StringKeyMap<std::string> atlases;
    StringKeyMap<std::string> prefabs;
};

Caches& caches() {
    static Caches c;
    return c;
}

const std::string& Cached(StringKeyMap<std::string>& cache, std::string_view name, std::string_view folder) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string pack(folder);
    // Changes ASCII letters only and leaves other bytes alone. "Main" and "main" become two
    // entries holding equal text.
    for (char c : name) pack += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    pack += ".kestro3d";
    return cache.emplace(std::string(name), std::move(pack)).first->second;
}

}  // namespace

const std::string& AssetBundleNameCache::GetUiAtlas(std::string_view atlasName) {
    return Cached(caches().atlases, atlasName, "assets/ui/atlas/");
}

const std::string& AssetBundleNameCache::GetUiPrefab(std::string_view name) {
    return Cached(caches().prefabs, name, "assets/ui/prefabs/");
}

std::optional<std::string> AssetBundleNameCache::GetUiAtlasEditorFolder(std::string_view) {
    return std::nullopt;
}

void AssetBundleNameCache::Reset() {
    // Drops the stored strings, so references handed out earlier must not be used afterwards.
    caches() = Caches{};
}
