/*
 * Exposes the model load operation to scripts, naming the plain pack operation as its base and
 * adding Instantiate on top of it.
 */
#include "resources/AssetBundleLoadModelOperationWrap.h"

#include <optional>
#include <string>

#include "bridge/Bridge.h"
#include "resources/AssetBundleLoadModelOperation.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;

void AssetBundleLoadModelOperationWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<AssetBundleLoadModelOperation, AssetBundleLoadOperation>("AssetBundleLoadModelOperation")
        .Method("Instantiate",
                [](AssetBundleLoadModelOperation& op, std::optional<Ref<SceneObject>> old) {
                    // An old object left out by the script arrives as an empty optional and goes
                    // on as a null reference.
                    return op.Instantiate(old.value_or(nullptr));
                })
        .ToString([](const AssetBundleLoadModelOperation& op) { return std::string(op.typeName()); })
        .Property("process", &AssetBundleLoadModelOperation::process)
        .Property("isDone", &AssetBundleLoadModelOperation::isDone);
}
