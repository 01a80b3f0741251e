#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The start-up manifest on the resource server: maintenance ends per host version, forced upgrades per
// platform, and resource versions and define strings per platform and version. The client reads it; the
// editing operations serve the pack builder that writes it. Static, main thread only.
//
// Lookups without the maps (before a successful Deserialize or CreateEmpty, or after Clear) read as
// missing; edits without them do nothing.
class StartupManifest {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view ManifestFile = "startup_manifest";
    static constexpr std::string_view KeyMaintenance = "maintenance_dict";
    static constexpr std::string_view KeyUpgrade = "upgrade_dict";
    static constexpr std::string_view KeyMinVer = "minVer";
    static constexpr std::string_view KeyUrl = "url";
    static constexpr std::string_view KeyResource = "resource_dict";
    static constexpr std::string_view KeyDefine = "define_dict";
    static constexpr std::string_view KeyAll = "all";
    static constexpr char KeySep = '$';
    // Deeper documents are refused before parsing, so no reader or writer recurses without bound.
    static constexpr int kMaxDepth = 64;

    // Null until read or created.
    static const Json* rootDict();
    static const Json* maintenanceDict();
    static const Json* upgradeDict();
    static const Json* resourceDict();
    static const Json* defineDict();

    // False unless `text` is a JSON object holding the four maps as objects. On false the maps from the
    // first missing one on are null, so nothing of an earlier manifest mixes with this one.
    static bool Deserialize(std::string_view text);
    static std::string Serialize();
    static void CreateEmpty();
    static bool IsValid();
    static void Clear();

    static uint32_t GetMaintenance(int32_t version);
    static void AddMaintenance(int32_t version, uint32_t timestamp);
    static void RemoveMaintenance(int32_t version);

    static int32_t GetUpgradeMinVersion(std::string_view platform);
    static std::string GetUpgradeUrl(std::string_view platform);
    static void AddUpgrade(std::string_view platform, int32_t minVersion, std::string_view url);
    static void RemoveUpgrade(std::string_view platform);

    // With `fallbackDefault`, a miss (or a stored 0) tries (platform, 0), then ("all", 0).
    static int32_t GetResourceVersion(std::string_view platform, int32_t gameVersion, bool fallbackDefault);
    static void AddResource(std::string_view platform, int32_t gameVersion, int32_t resVersion);
    static void RemoveResource(std::string_view platform, int32_t gameVersion);

    // The same fallback, an empty text counting as a miss.
    static std::string GetDefine(std::string_view platform, int32_t gameVersion, bool fallbackDefault);
    static void AddDefine(std::string_view platform, int32_t gameVersion, std::string_view define);
    static void RemoveDefine(std::string_view platform, int32_t gameVersion);

    // The keys of each map, in its order.
    static std::vector<std::string> GetMaintenanceEnumerator();
    static std::vector<std::string> GetUpgradeEnumerator();
    static std::vector<std::string> GetResourceEnumerator();
    static std::vector<std::string> GetDefineEnumerator();

    // platform + "$" + version in decimal.
    static std::string Key(std::string_view platform, int32_t version);
    // True when brackets outside strings nest deeper than `maxDepth`.
    static bool NestsDeeperThan(std::string_view text, int maxDepth);
};
