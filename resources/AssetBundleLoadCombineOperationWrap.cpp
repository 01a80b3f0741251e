/*
 * Exposes the combined-model operation to scripts: Instantiate as a method, process and isDone as
 * properties. No factory is registered here.
 */
#include "resources/AssetBundleLoadCombineOperationWrap.h"

#include <optional>
#include <string>

#include "bridge/Bridge.h"
#include "resources/AssetBundleLoadCombineOperation.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;

void AssetBundleLoadCombineOperationWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<AssetBundleLoadCombineOperation, AssetBundleLoadOperation>("AssetBundleLoadCombineOperation")
        .Method("Instantiate",
                [](AssetBundleLoadCombineOperation& op, std::optional<Ref<SceneObject>> old) {
                    // An empty optional becomes a null object, which makes Instantiate create a
                    // new copy instead of trying to re-skin one.
                    return op.Instantiate(old.value_or(nullptr));
                })
        .ToString([](const AssetBundleLoadCombineOperation& op) { return std::string(op.typeName()); })
        .Property("process", &AssetBundleLoadCombineOperation::process)
        .Property("isDone", &AssetBundleLoadCombineOperation::isDone);
}
