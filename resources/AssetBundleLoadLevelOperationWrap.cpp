/*
 * Lets scripts watch a level load through the process and isDone properties; neither a method nor
 * a factory is registered here.
 */
#include "resources/AssetBundleLoadLevelOperationWrap.h"

#include <string>

#include "bridge/Bridge.h"
#include "resources/AssetBundleLoadLevelOperation.h"

void AssetBundleLoadLevelOperationWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<AssetBundleLoadLevelOperation, AssetBundleLoadOperation>("AssetBundleLoadLevelOperation")
        .ToString([](const AssetBundleLoadLevelOperation& op) { return std::string(op.typeName()); })
        .Property("process", &AssetBundleLoadLevelOperation::process)
        .Property("isDone", &AssetBundleLoadLevelOperation::isDone);
}
