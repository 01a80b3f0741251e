#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/PackHash.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

class ResourcePack;

// Every pack of a build with its hash (MD5 of the file), CRC (zlib CRC32 of the file), direct
// dependencies and variant. Stored as the asset "assetbundlemanifest" in the pack named after the
// platform folder ("Android", "iOS", "Windows", "OSX").
//
// JSON: {"version": 1, "packs": [{"name": "assets/ui/prefabs/uilogin.kestro3d", "hash": "<32 hex>",
//        "crc": 1234, "dependencies": ["assets/ui/atlas/common.kestro3d"], "variant": ""}]}
class PackManifest : public Asset {
public:
    static constexpr std::string_view kTypeName = "PackManifest";
    static constexpr std::string_view kAssetName = "assetbundlemanifest";
    static constexpr int kVersion = 1;

    struct PackInfo {
        std::string name;
        PackHash hash;
        uint32_t crc = 0;
        std::vector<std::string> dependencies;  // direct ones
        std::string variant;                    // empty for none
    };

    // Null with `error` for an unsafe or repeated pack name, an invalid hash, or a dependency on an
    // unknown pack or on the pack itself. Pack order is kept: it is the manifest's order.
    static Ref<PackManifest> Create(std::vector<PackInfo> packs, std::string* error);
    static Ref<PackManifest> FromJson(std::string_view json, std::string* error);
    std::string ToJson() const;
    // The manifest asset of a manifest pack; null with `error` naming the pack when absent or bad.
    static Ref<PackManifest> LoadFromPack(ResourcePack& pack, std::string* error = nullptr);

    // Pack names from outside become file paths: refused when empty, absolute, or holding "..", a
    // backslash, a NUL or another control byte.
    static bool IsSafePackName(std::string_view name) noexcept;

    const std::vector<PackInfo>& packs() const noexcept { return m_packs; }
    const std::vector<std::string>& GetAllPackNames() const noexcept { return m_names; }
    std::vector<std::string> GetAllPackNamesWithVariant() const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const PackInfo* Find(std::string_view name) const;

    // Empty for an unknown pack.
    const std::vector<std::string>& GetDirectDependencies(std::string_view name) const;
    // Direct and indirect dependencies, each once, in manifest order; the pack itself never.
    const std::vector<std::string>& GetAllDependencies(std::string_view name) const;
    // The invalid hash and 0 for an unknown pack.
    PackHash GetPackHash(std::string_view name) const;
    uint32_t GetPackCrc(std::string_view name) const;
    const std::string& GetVariant(std::string_view name) const;

    std::string_view typeName() const noexcept override { return kTypeName; }

private:
    std::vector<PackInfo> m_packs;
    std::vector<std::string> m_names;
    std::vector<std::vector<std::string>> m_allDependencies;  // by pack index
    std::unordered_map<std::string, size_t> m_indexByName;
};

}  // namespace KestroEngine
