/*
 * Keeps model combinations in one static table and releases them when idle or on demand. Create
 * adds an entry and Find returns it, while its public fields are filled and updated from outside.
 * Clear asks CheckObsolete which entries are idle, takes them out of the table and then unloads
 * them. CheckObsolete relies on lastRefTime and the two object lists being kept current.
 */
#include "resources/CombineLoadCache.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "resources/AssetBundleLoadCombineOperation.h"
#include "resources/StringKeyMap.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using KestroEngine::SkinnedMeshRenderer;

namespace {

struct CombineTable {
    StringKeyMap<std::shared_ptr<CombineLoadCache>> caches;
    // Holds the same keys as `caches`, each once; both have to change together.
    std::vector<std::string> keys;  // insertion order, so releases run in a fixed order
};

CombineTable& Table() {
    static CombineTable table;
    return table;
}

void Remove(const std::string& key) {
    CombineTable& t = Table();
    // `key` must not refer to an element of t.keys, because erasing moves the elements while they
    // are still being compared with it. Clear passes keys from its own list.
    t.caches.erase(key);
    std::erase(t.keys, key);
}

const KestroEngine::Mesh* MeshOf(const SceneObject& object) {
    const auto* renderer = object.GetComponent<SkinnedMeshRenderer>();
    return renderer ? renderer->sharedMesh().get() : nullptr;
}

}  // namespace

std::shared_ptr<CombineLoadCache> CombineLoadCache::Find(std::string_view combineKey) {
    auto it = Table().caches.find(combineKey);
    return it == Table().caches.end() ? nullptr : it->second;
}

std::shared_ptr<CombineLoadCache> CombineLoadCache::Create(const std::string& combineKey) {
    auto cache = std::make_shared<CombineLoadCache>();
    CombineTable& t = Table();
    // The flag is true only for a new key, so storing over an existing one does not list the key
    // twice.
    if (t.caches.insert_or_assign(combineKey, cache).second) t.keys.push_back(combineKey);
    return cache;
}

size_t CombineLoadCache::count() {
    return Table().caches.size();
}

void CombineLoadCache::Clear(int obsoleteTime) {
    CombineTable& t = Table();
    // Collected first, because Remove changes t.keys, which the loop below is walking.
    std::vector<std::string> released;
    for (const auto& key : t.keys)
        if (obsoleteTime <= 0 || t.caches[key]->CheckObsolete(obsoleteTime)) released.push_back(key);
    for (const auto& key : released) {
        // Out of the table first: an unload never sees its own key again.
        std::shared_ptr<CombineLoadCache> cache = t.caches[key];
        Remove(key);
        cache->Unload();
    }
}

void CombineLoadCache::Reset() {
    CombineTable& t = Table();
    // The table is emptied before any unload runs, as in Clear. Without a running engine the
    // caches are dropped without Unload.
    auto caches = std::move(t.caches);
    t = CombineTable{};
    if (!KestroEngine::Engine::currentOrNull()) return;
    for (auto& [key, cache] : caches) cache->Unload();
}

bool CombineLoadCache::CheckObsolete(int obsoleteTime) {
    // Runs backwards so that an erase shifts only entries already visited.
    for (size_t i = instances.size(); i-- > 0;)
        if (!instances[i]) instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(i));
    if (!instances.empty()) return false;
    // A re-skinned object keeps the combination while it still shows the combined mesh.
    const KestroEngine::Mesh* combined = prefab ? MeshOf(*prefab) : nullptr;
    // With no template, or one without a mesh, there is nothing to compare with, so every entry is
    // dropped.
    std::erase_if(reskinned,
                  [&](const Ref<SceneObject>& o) { return !o || !combined || MeshOf(*o) != combined; });
    if (!reskinned.empty()) return false;
    // Strictly more: with a last use at 100 and a limit of 30, the combination is kept at 130 and
    // idle at 130.5.
    return KestroEngine::Time::realtimeSinceStartup() - lastRefTime > static_cast<float>(obsoleteTime);
}

void CombineLoadCache::Unload() {
    if (prefab) {
        if (auto* renderer = prefab->GetComponent<SkinnedMeshRenderer>()) {
            const Ref<KestroEngine::Mesh> mesh = renderer->sharedMesh();
            // Only a mesh carrying the combined name is destroyed; any other is left alone. It is
            // reached through the template's renderer, so this comes before the template goes.
            if (mesh && mesh->name() == kCombinedMeshName) KestroEngine::DestroyImmediate(mesh.get());
        }
        KestroEngine::Destroy(prefab.get());
        prefab = nullptr;
    }
    rootBone = nullptr;
    if (abOp) {
        abOp->Unload();
        // Cleared so that a second Unload does not give the reference back twice.
        abOp = nullptr;
    }
    instances.clear();
    reskinned.clear();
}
