/*
 * Keeps one record per pack name, pairing a load operation with the scene objects that use its
 * pack. Check binds operations and adds owners; UnloadUnusedAssets later drops destroyed owners
 * and unloads operations that have none left.
 */
#include "resources/AssetBundleReferenceBind.h"

#include <algorithm>

#include "engine/assets/ResourcePack.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/StringKeyMap.h"

using KestroEngine::Ref;

namespace {

StringKeyMap<AssetBundleReferenceBind::ReferenceBind>& records() {
    static StringKeyMap<AssetBundleReferenceBind::ReferenceBind> r;
    return r;
}

}  // namespace

Ref<KestroEngine::ResourcePack> AssetBundleReferenceBind::Check(const Ref<KestroEngine::SceneObject>& go,
                                                                std::string_view assetBundleName,
                                                                const Ref<AssetBundleLoadOperation>& op) {
    auto& all = records();
    auto it = all.find(assetBundleName);
    if (it == all.end()) it = all.emplace(std::string(assetBundleName), ReferenceBind{}).first;
    ReferenceBind& record = it->second;
    if (op) {
        // Binding the same operation again must not unload it, since that would give back
        // references still in use.
        if (record.op && record.op != op) record.op->Unload();
        record.op = op;
    }
    if (!record.op) return nullptr;
    // An empty handle is not listed, yet the pack is still returned. Such a record has no owner
    // and loses its operation at the next unload step.
    if (go.holds() &&
        std::find(record.referenceGos.begin(), record.referenceGos.end(), go) == record.referenceGos.end())
        record.referenceGos.push_back(go);
    return record.op->assetBundle();
}

void AssetBundleReferenceBind::UnloadUnusedAssets() {
    for (auto& [name, record] : records()) {
        auto& owners = record.referenceGos;
        owners.erase(std::remove_if(owners.begin(), owners.end(), [](const auto& go) { return !go; }),
                     owners.end());
        if (owners.empty() && record.op) {
            record.op->Unload();
            // The record stays in the table without an operation, so Check returns null for this
            // name until it is given a new one.
            record.op = nullptr;
        }
    }
}

const AssetBundleReferenceBind::ReferenceBind* AssetBundleReferenceBind::Find(
    std::string_view assetBundleName) {
    auto& all = records();
    auto it = all.find(assetBundleName);
    return it == all.end() ? nullptr : &it->second;
}

void AssetBundleReferenceBind::Reset() {
    // Forgets the records without calling Unload on their operations.
    records().clear();
}
