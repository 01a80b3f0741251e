/*
 * Keeps one start-up manifest for the process as a JSON tree, with direct pointers to its four
 * maps. Deserialize or CreateEmpty sets up the tree; the getters, editors and key lists then reach
 * it through map(), and Serialize turns it back into text. Entries are keyed by version, by
 * platform, or by both joined, and the resource and define lookups can fall back from a narrow key
 * to a wider one.
 */
#include "startup/StartupManifest.h"

#include <array>

#include "tools/DictionaryReader.h"
#include "tools/DictionaryWriter.h"

namespace {

using Json = StartupManifest::Json;

// The values index both kMapKeys and State::maps, so the order here and in kMapKeys must stay the
// same.
enum Map { kMaintenance, kUpgrade, kResource, kDefine, kMapCount };

constexpr std::array<std::string_view, kMapCount> kMapKeys = {
    StartupManifest::KeyMaintenance, StartupManifest::KeyUpgrade, StartupManifest::KeyResource,
    StartupManifest::KeyDefine};

struct State {
    std::unique_ptr<Json> root;
    // Valid only while root lives and its members stay where they are, which is why they are reset
    // together with it.
    std::array<Json*, kMapCount> maps{};  // objects inside root
};

State& state() {
    static State s;
    return s;
}

// Null until a manifest has been set up, so callers must allow for that.
Json* map(Map which) {
    return state().maps[which];
}

std::string VersionKey(int32_t version) {
    return std::to_string(version);
}

void Erase(Map which, const std::string& key) {
    if (Json* dict = map(which)) dict->erase(key);
}

// Returns copies, so a caller can remove entries while going through the list.
std::vector<std::string> Keys(Map which) {
    std::vector<std::string> keys;
    if (const Json* dict = map(which))
        for (const auto& item : dict->items()) keys.push_back(item.key());
    return keys;
}

}  // namespace

const Json* StartupManifest::rootDict() {
    return state().root.get();
}
const Json* StartupManifest::maintenanceDict() {
    return map(kMaintenance);
}
const Json* StartupManifest::upgradeDict() {
    return map(kUpgrade);
}
const Json* StartupManifest::resourceDict() {
    return map(kResource);
}
const Json* StartupManifest::defineDict() {
    return map(kDefine);
}

bool StartupManifest::Deserialize(std::string_view text) {
    State& s = state();
    // The old manifest goes before the new text is checked, so a failed call does not bring it
    // back.
    s.maps.fill(nullptr);
    s.root.reset();
    // Measured on the raw text, before the parser builds a tree from it.
    if (NestsDeeperThan(text, kMaxDepth)) return false;
    // With exceptions switched off, broken text gives a discarded value, which is not an object
    // and so fails the next test.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!parsed.is_object()) return false;
    // Moved to its final place first, because the map pointers taken below point into it.
    s.root = std::make_unique<Json>(std::move(parsed));
    for (int i = 0; i < kMapCount; ++i) {
        Json* dict = DictionaryReader::GetDict(s.root.get(), kMapKeys[i]);
        if (!dict) return false;
        s.maps[i] = dict;
    }
    return true;
}

std::string StartupManifest::Serialize() {
    const Json* root = rootDict();
    // Reading this text back with Deserialize gives false, since null is not an object.
    if (!root) return "null";
    // Texts added by the tool may hold bytes that are not UTF-8; those become U+FFFD, never a throw.
    return root->dump(-1, ' ', false, Json::error_handler_t::replace);
}

void StartupManifest::CreateEmpty() {
    State& s = state();
    s.root = std::make_unique<Json>(Json::object());
    // The root keeps its members in a vector: insert every map before taking pointers into it.
    for (const auto key : kMapKeys) (*s.root)[std::string(key)] = Json::object();
    for (int i = 0; i < kMapCount; ++i) s.maps[i] = &(*s.root)[std::string(kMapKeys[i])];
    // These two entries are the last stop of the fallback in GetResourceVersion and GetDefine.
    AddResource(KeyAll, 0, 0);
    AddDefine(KeyAll, 0, "");
}

bool StartupManifest::IsValid() {
    return rootDict() != nullptr;
}

void StartupManifest::Clear() {
    State& s = state();
    s.maps.fill(nullptr);
    s.root.reset();
}

uint32_t StartupManifest::GetMaintenance(int32_t version) {
    return static_cast<uint32_t>(DictionaryReader::GetValue(map(kMaintenance), VersionKey(version)));
}

void StartupManifest::AddMaintenance(int32_t version, uint32_t timestamp) {
    // Widened to 64 bits, so timestamps above 2147483647 stay positive.
    DictionaryWriter::SetValue(map(kMaintenance), VersionKey(version), static_cast<int64_t>(timestamp));
}

void StartupManifest::RemoveMaintenance(int32_t version) {
    Erase(kMaintenance, VersionKey(version));
}

int32_t StartupManifest::GetUpgradeMinVersion(std::string_view platform) {
    const Json* upgrade = DictionaryReader::GetDict(static_cast<const Json*>(map(kUpgrade)), platform);
    return upgrade ? static_cast<int32_t>(DictionaryReader::GetValue(upgrade, KeyMinVer)) : 0;
}

std::string StartupManifest::GetUpgradeUrl(std::string_view platform) {
    const Json* upgrade = DictionaryReader::GetDict(static_cast<const Json*>(map(kUpgrade)), platform);
    return upgrade ? DictionaryReader::GetString(upgrade, KeyUrl) : std::string();
}

void StartupManifest::AddUpgrade(std::string_view platform, int32_t minVersion, std::string_view url) {
    Json* upgrades = map(kUpgrade);
    if (!upgrades) return;
    Json* upgrade = DictionaryReader::GetDict(upgrades, platform);
    // The pointer leads into the map and is good only until the next insert, so it is used at
    // once. An existing entry is kept and just its two values are replaced.
    if (!upgrade) upgrade = &((*upgrades)[std::string(platform)] = Json::object());
    DictionaryWriter::SetValue(upgrade, KeyMinVer, minVersion);
    DictionaryWriter::SetString(upgrade, KeyUrl, url);
}

void StartupManifest::RemoveUpgrade(std::string_view platform) {
    Erase(kUpgrade, std::string(platform));
}

// A value of 0 counts as no entry. With the fallback on, version 5 looks under the platform's 5,
// then the platform's 0, then KeyAll with 0; that last call has the fallback off, which ends the
// recursion.
int32_t StartupManifest::GetResourceVersion(std::string_view platform, int32_t gameVersion,
                                            bool fallbackDefault) {
    const auto value =
        static_cast<int32_t>(DictionaryReader::GetValue(map(kResource), Key(platform, gameVersion)));
    if (value != 0 || !fallbackDefault) return value;
    if (gameVersion >= 1) return GetResourceVersion(platform, 0, true);
    return GetResourceVersion(KeyAll, 0, false);
}

void StartupManifest::AddResource(std::string_view platform, int32_t gameVersion, int32_t resVersion) {
    DictionaryWriter::SetValue(map(kResource), Key(platform, gameVersion), resVersion);
}

void StartupManifest::RemoveResource(std::string_view platform, int32_t gameVersion) {
    Erase(kResource, Key(platform, gameVersion));
}

// Takes the same path as GetResourceVersion, with an empty text as the sign of no entry. An empty
// define for one version therefore can't hide a wider one.
std::string StartupManifest::GetDefine(std::string_view platform, int32_t gameVersion, bool fallbackDefault) {
    std::string value = DictionaryReader::GetString(map(kDefine), Key(platform, gameVersion));
    if (!value.empty() || !fallbackDefault) return value;
    if (gameVersion >= 1) return GetDefine(platform, 0, true);
    return GetDefine(KeyAll, 0, false);
}

void StartupManifest::AddDefine(std::string_view platform, int32_t gameVersion, std::string_view define) {
    DictionaryWriter::SetString(map(kDefine), Key(platform, gameVersion), define);
}

void StartupManifest::RemoveDefine(std::string_view platform, int32_t gameVersion) {
    Erase(kDefine, Key(platform, gameVersion));
}

std::vector<std::string> StartupManifest::GetMaintenanceEnumerator() {
    return Keys(kMaintenance);
}
std::vector<std::string> StartupManifest::GetUpgradeEnumerator() {
    return Keys(kUpgrade);
}
std::vector<std::string> StartupManifest::GetResourceEnumerator() {
    return Keys(kResource);
}
std::vector<std::string> StartupManifest::GetDefineEnumerator() {
    return Keys(kDefine);
}

std::string StartupManifest::Key(std::string_view platform, int32_t version) {
    std::string key(platform);
    key += KeySep;
    key += VersionKey(version);
    return key;
}

// Counts open brackets outside strings and stops at the first one beyond the limit: with maxDepth
// 2, "[[1]]" passes and "[[[" returns true at the third. Whether brackets match is left to the
// parser.
bool StartupManifest::NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character too, so the quote in \" does not end the string and
            // expose the brackets after it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}
