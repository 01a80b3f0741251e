/*
 * Registers the two asynchronous load operations, one for packs and one for assets, on top of
 * AsyncOperation. Each adds only getters, for the requested name and the loaded result, so scripts
 * cannot replace either.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackOperations.h"

namespace KestroLua {

using namespace KestroEngine;

void ResourcePackLoadOperationWrap::Register(Registrar& reg) {
    reg.Class<ResourcePackLoadOperation, AsyncOperation>("ResourcePackLoadOperation")
        .Property("packName", &ResourcePackLoadOperation::packName)
        .Property("pack", &ResourcePackLoadOperation::pack);
}

void AssetLoadOperationWrap::Register(Registrar& reg) {
    reg.Class<AssetLoadOperation, AsyncOperation>("AssetLoadOperation")
        .Property("assetName", &AssetLoadOperation::assetName)
        .Property("asset", &AssetLoadOperation::asset);
}

}  // namespace KestroLua
