/*
 * Opens packs, loads assets from them and keeps a registry of the live ones. An open gets the
 * bytes, has PackContents check them and wraps the result in a pack; asynchronous opens and loads
 * do this work as a pool task and post the outcome to the main thread, where the operation
 * finishes. Loads run against a shared PackState rather than the pack, so one already running
 * survives the pack being dropped or unloaded. The registry lock guards the list of packs, and
 * damage reports go through one listener.
 */
#include "engine/assets/ResourcePack.h"

#include <algorithm>
#include <mutex>

#include "engine/assets/Asset.h"
#include "engine/assets/PackStorage.h"
#include "engine/assets/ResourcePackLoader.h"
#include "engine/assets/ResourcePackState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace KestroEngine {

namespace {

// Progress of an asynchronous open: the bytes are there, the index is being checked.
constexpr float kProgressBytesReady = 0.5f;

// Plain pointers that hold no reference, so being listed keeps no pack alive. Entries are added by
// the constructor and removed by ReleaseContents, both under the mutex.
struct LivePacks {
    std::mutex mutex;
    std::vector<ResourcePack*> packs;
};

// Never destroyed: a pack held by another static may be released after this registry's own static
// destruction would have run, and its destructor untracks itself here.
LivePacks& Live() {
    static LivePacks* const live = new LivePacks;
    return *live;
}

void Track(ResourcePack* pack) {
    std::lock_guard lock(Live().mutex);
    Live().packs.push_back(pack);
}

void Untrack(ResourcePack* pack) {
    std::lock_guard lock(Live().mutex);
    std::erase(Live().packs, pack);
}

std::shared_ptr<const PackContents> OpenFile(const std::string& path, std::string* error,
                                             const std::function<void(float)>& progress = {}) {
    std::string why;
    auto storage = PackStorage::MapFile(path, &why);
    if (!storage) {
        if (error) *error = ResourcePackFormat::Error(path, why);
        return nullptr;
    }
    // An empty callback means a synchronous open, which has nobody to report to.
    if (progress) progress(kProgressBytesReady);
    return PackContents::Open(path, std::move(storage), error);
}

Ref<ResourcePack> MakePack(std::shared_ptr<const PackContents> contents) {
    // Copied first, because contents is moved into the state on the next line.
    std::string name = contents->name;
    auto pack = MakeRef<ResourcePack>(std::make_shared<PackState>(std::move(contents)));
    pack->setName(std::move(name));
    return pack;
}

Ref<ResourcePack> OpenedOrLogged(std::shared_ptr<const PackContents> contents, const std::string& error,
                                 std::string* errorOut) {
    // Written on success too, so text left from an earlier call does not linger.
    if (errorOut) *errorOut = error;
    if (!contents) {
        Log::Error(error);
        return {};
    }
    return MakePack(std::move(contents));
}

ResourcePack::DamageListener& Listener() {
    static ResourcePack::DamageListener listener;
    return listener;
}

// Main thread: a failure of the pack's own bytes reaches the listener as well as the log.
void ReportDamage(const std::string& packName, const std::string& error) {
    Log::Error(error);
    // Calls a copy, so a listener that replaces itself through SetDamageListener does not destroy
    // the function that is running.
    if (const ResourcePack::DamageListener listener = Listener()) listener(packName, error);
}

void DestroyLoaded(Object& object) {
    if (auto* asset = dynamic_cast<Asset*>(&object))
        asset->DestroyAsset();
    else
        DestroyImmediate(&object);
}

}  // namespace

ResourcePack::ResourcePack(std::shared_ptr<PackState> state) : m_state(std::move(state)) {
    Track(this);
}

ResourcePack::~ResourcePack() {
    // After an earlier Unload this does nothing more: the pack is no longer listed and the state
    // is already unloaded.
    ReleaseContents(false);
}

Ref<ResourcePack> ResourcePack::LoadFromFile(const std::string& path, std::string* error) {
    std::string why;
    auto contents = OpenFile(path, &why);
    return OpenedOrLogged(std::move(contents), why, error);
}

Ref<ResourcePack> ResourcePack::LoadFromMemory(std::vector<uint8_t> bytes, std::string name,
                                               std::string* error) {
    std::string why;
    auto contents = PackContents::Open(name, PackStorage::FromBytes(std::move(bytes)), &why);
    return OpenedOrLogged(std::move(contents), why, error);
}

// The loader side of an asynchronous open: `open` runs on a pool thread, the completion on the main thread.
// The operation travels with the work and comes back to the main thread in the last post.
Ref<ResourcePackLoadOperation> ResourcePack::StartOpen(std::string name, OpenFunction open,
                                                       bool reportDamage) {
    auto op = MakeRef<ResourcePackLoadOperation>(name);
    auto task = [op, open = std::move(open), reportDamage]() mutable {
        std::string error;
        // Each report posts its own copy of op. The final post moves op out, which works because
        // open has returned by then and can report no more.
        auto contents = open(
            [&op](float progress) { MainThreadQueue::Main().Post([op, progress] { op->Report(progress); }); },
            error);
        MainThreadQueue::Main().Post([op = std::move(op), contents = std::move(contents),
                                      error = std::move(error), reportDamage]() mutable {
            if (!contents) {
                // A checked file that cannot be read or opened is as unusable as one that is damaged.
                if (reportDamage)
                    ReportDamage(op->packName(), error);
                else
                    Log::Error(error);
                op->Finish({}, std::move(error));
                return;
            }
            op->Finish(MakePack(std::move(contents)), {});
        });
    };
    // Without this branch a refused task would leave the operation pending forever. The failure
    // goes through the queue, as a normal completion does, rather than being finished inside this
    // call.
    if (!ResourcePackLoader::Shared().Submit(std::move(task))) {
        std::string error = ResourcePackFormat::Error(name, "the resource pack loader has stopped");
        MainThreadQueue::Main().Post([op, error] { op->Finish({}, error); });
    }
    return op;
}

Ref<ResourcePackLoadOperation> ResourcePack::LoadFromFileAsync(std::string path) {
    auto open = [path](const std::function<void(float)>& progress, std::string& error) {
        return OpenFile(path, &error, progress);
    };
    return StartOpen(path, std::move(open));
}

Ref<ResourcePackLoadOperation> ResourcePack::LoadFromFileAsync(std::string path, const PackHash& expected) {
    // Without a usable hash there is nothing to compare, so this becomes the plain open, whose
    // failures are logged but not sent to the damage listener.
    if (!expected.isValid()) return LoadFromFileAsync(std::move(path));
    auto open = [path, expected](const std::function<void(float)>& progress,
                                 std::string& error) -> std::shared_ptr<const PackContents> {
        std::string why;
        auto storage = PackStorage::MapFile(path, &why);
        if (!storage) {
            error = ResourcePackFormat::Error(path, why);
            return nullptr;
        }
        // Hashes the same mapping that is parsed below, so a file renamed into place in between
        // cannot bring in unchecked bytes.
        const PackHash actual = PackHash::OfBytes(storage->bytes());
        if (actual != expected) {
            error = ResourcePackFormat::Error(
                path, "hash mismatch: expected " + expected.ToString() + ", got " + actual.ToString());
            return nullptr;
        }
        progress(kProgressBytesReady);
        return PackContents::Open(path, std::move(storage), &error);
    };
    auto op = StartOpen(path, std::move(open), /*reportDamage=*/true);
    return op;
}

Ref<ResourcePackLoadOperation> ResourcePack::LoadFromMemoryAsync(std::vector<uint8_t> bytes,
                                                                 std::string name) {
    auto storage = PackStorage::FromBytes(std::move(bytes));
    auto open = [name, storage](const std::function<void(float)>& progress, std::string& error) {
        progress(kProgressBytesReady);
        return PackContents::Open(name, storage, &error);
    };
    return StartOpen(name, std::move(open));
}

Ref<ResourcePackLoadOperation> ResourcePack::LoadFromMemoryAsync(std::vector<uint8_t> bytes, std::string name,
                                                                 MemoryCheck check) {
    // The bytes travel with the task (moved, never copied); shared so the task stays copyable.
    auto owned = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    auto open = [name, owned, check = std::move(check)](
                    const std::function<void(float)>& progress,
                    std::string& error) -> std::shared_ptr<const PackContents> {
        std::vector<uint8_t>& data = *owned;
        // Runs before the hash, which therefore covers the unscrambled bytes. An exception becomes
        // the error text of the open, since nothing further out in the task would catch it.
        if (check.unscramble) {
            try {
                check.unscramble(std::span<uint8_t>(data));
            } catch (const std::exception& e) {
                error = "cannot unscramble " + name + ": " + e.what();
                return nullptr;
            }
        }
        if (check.expected.isValid()) {
            // A known hash describes the bytes as they arrived, so it counts only when nothing has
            // changed them since; after unscrambling, the hash is computed again.
            const PackHash actual =
                check.known.isValid() && !check.unscramble ? check.known : PackHash::OfBytes(data);
            if (actual != check.expected) {
                error = "Invalid bundle file, hash mismatch: " + name + ", expected " +
                        check.expected.ToString() + ", got " + actual.ToString();
                return nullptr;
            }
        }
        progress(kProgressBytesReady);
        // Moves the buffer out of the shared vector, so this open can run just once.
        return PackContents::Open(name, PackStorage::FromBytes(std::move(data)), &error);
    };
    return StartOpen(name, std::move(open));
}

Ref<Object> ResourcePack::LoadAsset(std::string_view name, std::string_view type, std::string* error) {
    AssetLoadResult result = m_state->Load(name, type);
    // Reported before the error text is moved out to the caller below.
    if (result.corrupt) ReportDamage(m_state->name(), result.error);
    if (error) *error = std::move(result.error);
    return std::move(result.object);
}

Ref<AssetLoadOperation> ResourcePack::LoadAssetAsync(std::string name, std::string type) {
    auto op = MakeRef<AssetLoadOperation>(name);
    // The task holds the state and not the pack. If the pack is dropped meanwhile, its destructor
    // unloads the state, and the completion sees that and discards the object.
    std::shared_ptr<PackState> state = m_state;
    auto task = [op, state, name = std::move(name), type = std::move(type)]() mutable {
        AssetLoadResult result = state->Load(name, type);
        MainThreadQueue::Main().Post(
            [op = std::move(op), state = std::move(state), result = std::move(result)]() mutable {
                // An unload between the load and this completion wins: the caller gets no asset from it.
                if (result.object && state->unloaded()) {
                    // Moving the object out leaves result.object null, which is what Finish hands
                    // on below.
                    result.discarded = std::move(result.object);
                    result.error = ResourcePackFormat::Error(
                        state->name(), "was unloaded while " + op->assetName() + " loaded");
                }
                if (result.corrupt) ReportDamage(state->name(), result.error);
                op->Finish(std::move(result.object), std::move(result.error));
            });
    };
    if (!ResourcePackLoader::Shared().Submit(std::move(task))) {
        std::string error =
            ResourcePackFormat::Error(m_state->name(), "the resource pack loader has stopped");
        MainThreadQueue::Main().Post([op, error] { op->Finish({}, error); });
    }
    return op;
}

std::vector<std::string> ResourcePack::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (auto contents = m_state->contents()) {
        names.reserve(contents->entries.size());
        for (const auto& entry : contents->entries) names.push_back(entry.name);
    }
    return names;
}

bool ResourcePack::Contains(std::string_view name) const {
    auto contents = m_state->contents();
    return contents && contents->Find(name).has_value();
}

std::string ResourcePack::GetAssetType(std::string_view name) const {
    auto contents = m_state->contents();
    if (!contents) return {};
    const auto index = contents->Find(name);
    return index ? contents->entries[*index].type : std::string();
}

void ResourcePack::Unload(bool unloadAllLoadedObjects) {
    // The first call decides: after Unload(false), a later Unload(true) returns here and the
    // loaded assets stay.
    if (IsDestroyed()) return;
    MarkDestroyed();
    ReleaseContents(unloadAllLoadedObjects);
}

// Shared end of Unload, OnDestroyed and the destructor, so it may run more than once for a pack.
// Untracking again finds nothing to erase, and the unloaded check keeps the state from being
// unloaded twice.
void ResourcePack::ReleaseContents(bool destroyLoadedObjects) {
    Untrack(this);
    if (m_state->unloaded()) return;
    // These references keep the objects alive through the loop below, also when destroying one
    // releases another.
    std::vector<Ref<Object>> loaded = m_state->Unload();
    if (destroyLoadedObjects)
        for (auto& object : loaded) DestroyLoaded(*object);
}

bool ResourcePack::isUnloaded() const {
    return m_state->unloaded();
}

std::function<Ref<Object>(const std::string&, const std::string&)> ResourcePack::assetResolver() const {
    // Weak, so a resolver kept by an asset does not hold the state after the pack is gone; lookups
    // then give null.
    return [weak = std::weak_ptr<PackState>(m_state)](const std::string& name, const std::string& type) {
        auto state = weak.lock();
        if (!state) return Ref<Object>();
        AssetLoadResult result = state->Load(name, type);
        if (result.corrupt) ReportDamage(state->name(), result.error);
        return std::move(result.object);
    };
}

void ResourcePack::SetDamageListener(DamageListener listener) {
    Listener() = std::move(listener);
}

std::vector<Ref<ResourcePack>> ResourcePack::GetAllLoadedPacks() {
    std::lock_guard lock(Live().mutex);
    // A pack can be listed while its count is zero: before its first reference is taken, or in its
    // destructor, which waits for this lock in Untrack. Taking a new reference then would revive a
    // dying object, so such packs are skipped.
    std::vector<Ref<ResourcePack>> packs;
    for (ResourcePack* pack : Live().packs)
        if (pack->refCount() > 0 && !pack->IsDestroyed()) packs.emplace_back(pack);
    return packs;
}

}  // namespace KestroEngine
