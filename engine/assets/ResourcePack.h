#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/assets/ResourcePackOperations.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

class PackState;
struct PackContents;

// An open `.kestro3d` pack. Its bytes are mapped (or held) once; assets are read from them on demand,
// checked against their CRC, decompressed when stored with LZ4 and built by the asset type registry.
//
// Asset names are lookup keys, matched in lower case: the full key ("assets/ui/prefabs/uilogin/
// uilogin.prefab"), else its file name ("uilogin.prefab"), else that without its extension ("uilogin").
// They never become file paths.
//
// Main thread, except that the loads run on the loader pool; every failure is an error text naming the
// pack, never an exception.
class ResourcePack : public Object {
public:
    static constexpr std::string_view kTypeName = "ResourcePack";

    explicit ResourcePack(std::shared_ptr<PackState> state);
    // A pack dropped without Unload unloads as Unload(false) would.
    ~ResourcePack() override;

    // The pack is named after the path (or the given name) in every error text.
    static Ref<ResourcePack> LoadFromFile(const std::string& path, std::string* error = nullptr);
    static Ref<ResourcePack> LoadFromMemory(std::vector<uint8_t> bytes, std::string name,
                                            std::string* error = nullptr);
    static Ref<ResourcePackLoadOperation> LoadFromFileAsync(std::string path);
    // The same, first checking the file's MD5 against `expected` on the loader pool: a mismatch fails the
    // open and is reported to the damage listener.
    static Ref<ResourcePackLoadOperation> LoadFromFileAsync(std::string path, const PackHash& expected);
    static Ref<ResourcePackLoadOperation> LoadFromMemoryAsync(std::vector<uint8_t> bytes, std::string name);
    // What an open from memory checks first, all on the loader pool: the bytes are unscrambled in place,
    // then their MD5 (`known` when it was computed as they arrived, else computed here) must equal
    // `expected`. An invalid `expected` checks nothing.
    struct MemoryCheck {
        std::function<void(std::span<uint8_t>)> unscramble;
        PackHash expected;
        PackHash known;
    };
    static Ref<ResourcePackLoadOperation> LoadFromMemoryAsync(std::vector<uint8_t> bytes, std::string name,
                                                              MemoryCheck check);

    // `type` selects the asset class: a type name such as "TextAsset"; empty takes any. Null with `error`
    // for a missing asset, a type mismatch, bad data or an unloaded pack; bad data is also logged.
    Ref<Object> LoadAsset(std::string_view name, std::string_view type = {}, std::string* error = nullptr);
    template <class T>
    Ref<T> LoadAsset(std::string_view name, std::string* error = nullptr) {
        return RefCast<T>(LoadAsset(name, T::kTypeName, error));
    }
    Ref<AssetLoadOperation> LoadAssetAsync(std::string name, std::string type = {});

    // Full keys in index order; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;
    // The type name of an asset, empty when there is no such asset.
    std::string GetAssetType(std::string_view name) const;

    // Frees the pack's bytes and marks it destroyed. With `unloadAllLoadedObjects` false the assets
    // loaded from it stay usable; with true they are destroyed too.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const;

    // Resolves asset references of templates against this pack (null once it is unloaded); the
    // signature of the core's AssetResolver.
    std::function<Ref<Object>(const std::string& name, const std::string& type)> assetResolver() const;

    // Every pack that is open and not unloaded, oldest first.
    static std::vector<Ref<ResourcePack>> GetAllLoadedPacks();

    // Told on the main thread, with the pack's name (its path for a file) and the error, when a pack's
    // own bytes are found damaged: an asset that fails its CRC or does not decode, or a checked open
    // whose hash differs. One listener; empty removes it.
    using DamageListener = std::function<void(const std::string& packName, const std::string& error)>;
    static void SetDamageListener(DamageListener listener);

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    // The engine's Destroy of a pack unloads it and keeps its assets.
    void OnDestroyed() override { ReleaseContents(false); }

private:
    using OpenFunction = std::function<std::shared_ptr<const PackContents>(
        const std::function<void(float progress)>& report, std::string& error)>;
    static Ref<ResourcePackLoadOperation> StartOpen(std::string name, OpenFunction open,
                                                    bool reportDamage = false);
    void ReleaseContents(bool destroyLoadedObjects);

    std::shared_ptr<PackState> m_state;
};

}  // namespace KestroEngine
