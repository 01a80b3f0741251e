// The start-up manifest reader on arbitrary text. Whatever it accepts must survive every lookup, and what
// it writes back must read again with the same answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "startup/StartupManifest.h"

namespace {

// The defaulted comparison covers order as well as content, so a manifest read back must also list
// its keys in the same order.
struct Answers {
    std::vector<std::string> keys;
    // Holds, for each key, three resource versions and then the upgrade minimum.
    std::vector<int32_t> versions;
    std::vector<std::string> defines;
    std::vector<uint32_t> maintenance;
    bool operator==(const Answers&) const = default;
};

Answers Ask() {
    Answers a;
    // Keys from all four lists are pooled, so each lookup is also asked about keys that came from
    // another list.
    for (auto list : {StartupManifest::GetMaintenanceEnumerator(), StartupManifest::GetUpgradeEnumerator(),
                      StartupManifest::GetResourceEnumerator(), StartupManifest::GetDefineEnumerator()})
        a.keys.insert(a.keys.end(), list.begin(), list.end());
    for (const std::string& key : a.keys) {
        const size_t sep = key.find(StartupManifest::KeySep);
        // Without a separator, find gives npos and the whole key serves as the platform.
        const std::string platform = key.substr(0, sep);
        for (int32_t version : {0, 1, 172}) {
            a.versions.push_back(StartupManifest::GetResourceVersion(platform, version, true));
            a.defines.push_back(StartupManifest::GetDefine(platform, version, true));
        }
        a.versions.push_back(StartupManifest::GetUpgradeMinVersion(key));
        a.defines.push_back(StartupManifest::GetUpgradeUrl(key));
    }
    for (int32_t version : {0, 172}) a.maintenance.push_back(StartupManifest::GetMaintenance(version));
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!StartupManifest::Deserialize(text)) {
        Ask();  // partial maps are harmless too
        StartupManifest::Clear();
        return 0;
    }
    // Taken before the text is read again, because the manifest is static state shared by all
    // these calls.
    const Answers first = Ask();
    const std::string written = StartupManifest::Serialize();
    if (!StartupManifest::Deserialize(written)) __builtin_trap();
    if (!(Ask() == first)) __builtin_trap();
    // These additions come after the comparison, which they could otherwise upset.
    StartupManifest::AddResource("all", 0, 1);
    StartupManifest::AddUpgrade("all", 1, "u");
    StartupManifest::Clear();
    return 0;
}
