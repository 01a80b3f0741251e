/*
 * Builds a validated, name-indexed list of packs and answers dependency, hash, CRC and variant
 * queries from it. FromJson checks the shape of each entry and hands the list to Create, which
 * checks names, hashes and links, then works out every pack's full dependency list once. Queries
 * are therefore plain lookups. The index maps a name to a position shared by the pack, name and
 * dependency lists, so these must keep the same order.
 */
#include "engine/assets/PackManifest.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"

namespace KestroEngine {

namespace {

// Returned by reference for unknown packs, so they have to outlive every call.
const std::vector<std::string> kNoNames;
const std::string kNoVariant;

}  // namespace

bool PackManifest::IsSafePackName(std::string_view name) noexcept {
    // Any ".." is refused, even inside a file name: "ui/a..b" fails just like "../a".
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, are not negative and
    // mistaken for control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

Ref<PackManifest> PackManifest::Create(std::vector<PackInfo> packs, std::string* error) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = "pack manifest: " + problem;
        return Ref<PackManifest>();
    };
    auto manifest = MakeRef<PackManifest>();
    for (size_t i = 0; i < packs.size(); ++i) {
        const PackInfo& pack = packs[i];
        if (!IsSafePackName(pack.name)) return fail("unsafe pack name \"" + pack.name + "\"");
        if (!pack.hash.isValid()) return fail("pack \"" + pack.name + "\" has no valid hash");
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is noticed.
        if (!manifest->m_indexByName.emplace(pack.name, i).second)
            return fail("pack \"" + pack.name + "\" is listed twice");
    }
    // A second pass, because a pack may depend on one listed after it; the index has to be
    // complete before links are checked.
    for (const PackInfo& pack : packs) {
        for (const std::string& dependency : pack.dependencies) {
            if (dependency == pack.name) return fail("pack \"" + pack.name + "\" depends on itself");
            if (!manifest->m_indexByName.count(dependency))
                return fail("pack \"" + pack.name + "\" depends on the unknown pack \"" + dependency + "\"");
        }
    }

    // Closure by a walk from each pack; a visited mark makes diamonds count once and lets a cycle end.
    manifest->m_allDependencies.resize(packs.size());
    std::vector<char> seen(packs.size());
    std::vector<size_t> stack, found;
    for (size_t root = 0; root < packs.size(); ++root) {
        std::fill(seen.begin(), seen.end(), 0);
        // Marking the root up front keeps it out of its own list when a cycle leads back to it.
        seen[root] = 1;
        stack.assign(1, root);
        found.clear();
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            for (const std::string& dependency : packs[at].dependencies) {
                // Cannot throw, since the pass above proved that each dependency is in the index.
                const size_t next = manifest->m_indexByName.at(dependency);
                if (seen[next]) continue;
                seen[next] = 1;
                found.push_back(next);
                stack.push_back(next);
            }
        }
        // The walk finds packs in stack order, so sorting by index restores manifest order. With
        // packs A, D, B, C, where A needs B and C and both need D, the walk from A finds 2, 3, 1;
        // sorted, that gives D, B, C, with D once.
        std::sort(found.begin(), found.end());
        auto& all = manifest->m_allDependencies[root];
        for (size_t index : found) all.push_back(packs[index].name);
    }
    for (const PackInfo& pack : packs) manifest->m_names.push_back(pack.name);
    // Moved last because the loops above still read the list. Positions do not change, so the
    // stored indices stay right.
    manifest->m_packs = std::move(packs);
    return manifest;
}

Ref<PackManifest> PackManifest::FromJson(std::string_view json, std::string* error) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = "pack manifest: " + problem;
        return Ref<PackManifest>();
    };
    // Parse errors give a discarded value instead of an exception, and the object test below
    // catches it.
    const auto tree = nlohmann::json::parse(json, nullptr, false);
    if (!tree.is_object()) return fail("not a JSON object");
    const auto version = tree.find("version");
    if (version == tree.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion)
        return fail("unsupported version");
    const auto list = tree.find("packs");
    if (list == tree.end() || !list->is_array()) return fail("\"packs\" must be an array");

    std::vector<PackInfo> packs;
    packs.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        const std::string where = "pack " + std::to_string(i);
        if (!item.is_object()) return fail(where + " is not an object");
        PackInfo info;
        const auto name = item.find("name");
        const auto hash = item.find("hash");
        const auto crc = item.find("crc");
        if (name == item.end() || !name->is_string()) return fail(where + " has no name");
        info.name = name->get<std::string>();
        if (hash == item.end() || !hash->is_string()) return fail("pack \"" + info.name + "\" has no hash");
        // Malformed hex parses to the all-zero hash, which Create then rejects with the pack's
        // name.
        info.hash = PackHash::Parse(hash->get_ref<const std::string&>());
        // Negative and fractional numbers fail the unsigned test. Reading 64 bits before the range
        // check means 4294967295 is accepted and 4294967296 is refused instead of wrapping to 0.
        if (crc == item.end() || !crc->is_number_unsigned() || crc->get<uint64_t>() > UINT32_MAX)
            return fail("pack \"" + info.name + "\" has no 32-bit CRC");
        info.crc = static_cast<uint32_t>(crc->get<uint64_t>());
        // Dependencies and variant may be left out, giving an empty list and no variant, but a
        // value of the wrong type is an error.
        if (const auto deps = item.find("dependencies"); deps != item.end()) {
            if (!deps->is_array()) return fail("pack \"" + info.name + "\" dependencies must be an array");
            for (const auto& dep : *deps) {
                if (!dep.is_string()) return fail("pack \"" + info.name + "\" dependencies must be names");
                info.dependencies.push_back(dep.get<std::string>());
            }
        }
        if (const auto variant = item.find("variant"); variant != item.end()) {
            if (!variant->is_string()) return fail("pack \"" + info.name + "\" variant must be a string");
            info.variant = variant->get<std::string>();
        }
        packs.push_back(std::move(info));
    }
    // Checks that need the whole list, such as duplicates and unknown dependencies, are left to
    // Create, which also sets the error.
    return Create(std::move(packs), error);
}

std::string PackManifest::ToJson() const {
    // The ordered JSON type writes keys in the order they are added here instead of
    // alphabetically. Packs keep manifest order, so the same manifest gives the same text, and
    // FromJson can read it back.
    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    for (const PackInfo& pack : m_packs) {
        nlohmann::ordered_json item;
        item["name"] = pack.name;
        item["hash"] = pack.hash.ToString();
        item["crc"] = pack.crc;
        item["dependencies"] = pack.dependencies;
        item["variant"] = pack.variant;
        packs.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["version"] = kVersion;
    root["packs"] = std::move(packs);
    return root.dump(1);
}

Ref<PackManifest> PackManifest::LoadFromPack(ResourcePack& pack, std::string* error) {
    std::string why;
    auto manifest = pack.LoadAsset<PackManifest>(kAssetName, &why);
    // A load that fails without giving a reason is reported as the pack holding no manifest;
    // otherwise the loader's own message is passed on.
    if (!manifest && error)
        *error = why.empty() ? ResourcePackFormat::Error(pack.name(), "holds no pack manifest") : why;
    return manifest;
}

std::vector<std::string> PackManifest::GetAllPackNamesWithVariant() const {
    std::vector<std::string> names;
    for (const PackInfo& pack : m_packs)
        if (!pack.variant.empty()) names.push_back(pack.name);
    return names;
}

// The pointer refers to an element of this manifest's list, so it must not be kept longer than the
// manifest.
const PackManifest::PackInfo* PackManifest::Find(std::string_view name) const {
    auto it = m_indexByName.find(std::string(name));
    return it == m_indexByName.end() ? nullptr : &m_packs[it->second];
}

const std::vector<std::string>& PackManifest::GetDirectDependencies(std::string_view name) const {
    const PackInfo* pack = Find(name);
    return pack ? pack->dependencies : kNoNames;
}

const std::vector<std::string>& PackManifest::GetAllDependencies(std::string_view name) const {
    auto it = m_indexByName.find(std::string(name));
    return it == m_indexByName.end() ? kNoNames : m_allDependencies[it->second];
}

PackHash PackManifest::GetPackHash(std::string_view name) const {
    const PackInfo* pack = Find(name);
    return pack ? pack->hash : PackHash{};
}

// A real CRC can also be 0, so use Contains to tell an unknown pack apart.
uint32_t PackManifest::GetPackCrc(std::string_view name) const {
    const PackInfo* pack = Find(name);
    return pack ? pack->crc : 0;
}

// Empty both for an unknown pack and for a pack without a variant.
const std::string& PackManifest::GetVariant(std::string_view name) const {
    const PackInfo* pack = Find(name);
    return pack ? pack->variant : kNoVariant;
}

}  // namespace KestroEngine
