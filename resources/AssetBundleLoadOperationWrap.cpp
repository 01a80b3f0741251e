/*
 * Exposes the plain pack operation to scripts: the enumerator calls, Unload and the properties a
 * script waits on and reads. Update is not bound, because the manager's pump is what calls it.
 */
#include "resources/AssetBundleLoadOperationWrap.h"

#include <string>

#include "bridge/Bridge.h"
#include "engine/assets/ResourcePack.h"
#include "resources/AssetBundleLoadOperation.h"

void AssetBundleLoadOperationWrap::Register(KestroLua::Registrar& reg) {
    // Pointers to virtual methods still dispatch on the object's real type, so a derived operation
    // reached through this registration runs its own overrides.
    reg.Class<AssetBundleLoadOperation, KestroEngine::Object>("AssetBundleLoadOperation")
        .Method("MoveNext", &AssetBundleLoadOperation::MoveNext)
        .Method("Reset", &AssetBundleLoadOperation::Reset)
        .Method("Unload", &AssetBundleLoadOperation::Unload)
        .ToString([](const AssetBundleLoadOperation& op) { return std::string(op.typeName()); })
        .Property("process", &AssetBundleLoadOperation::process)
        .Property("assetBundleName", &AssetBundleLoadOperation::assetBundleName)
        .Property("assetBundle", &AssetBundleLoadOperation::assetBundle)
        .Property("downloadingError", &AssetBundleLoadOperation::downloadingError)
        .Property("Current", &AssetBundleLoadOperation::Current)
        .Property("isDone", &AssetBundleLoadOperation::isDone);
}
