#include "resources/AssetBundleManagerWrap.h"

#include <optional>
#include <string>

#include "bridge/Bridge.h"
#include "resources/AssetBundleLoadAssetOperation.h"
#include "resources/AssetBundleLoadCombineOperation.h"
#include "resources/AssetBundleLoadModelOperation.h"
#include "resources/AssetBundleManager.h"

namespace {

// The module's class: statics only, so the manager's component never gets a Lua class of its own.
struct AssetBundleManagerModule {};

}  // namespace

void AssetBundleManagerWrap::Register(KestroLua::Registrar& reg) {
    // An asset type is its type name ("TextAsset", "Texture2D", ...); nil takes any.
    reg.Class<AssetBundleManagerModule>("AssetBundleManager")
        .Static("LoadLocalFileAsync", &AssetBundleManager::LoadLocalFileAsync)
        .Static("UnloadAssetBundle", &AssetBundleManager::UnloadAssetBundle)
        .Static("UnloadUnusedAssets", &AssetBundleManager::UnloadUnusedAssets)
        .Static("LoadBundleAsync", &AssetBundleManager::LoadBundleAsync)
        .Static("LoadAssetAsync",
                [](std::string assetBundleName, std::string assetName, std::optional<std::string> type) {
                    return AssetBundleManager::LoadAssetAsync(
                        std::move(assetBundleName), std::move(assetName), type.value_or(std::string()));
                })
        .Static("LoadModelAsync",
                [](std::string assetBundleName, std::string modelName, std::optional<std::string> matName) {
                    return AssetBundleManager::LoadModelAsync(
                        std::move(assetBundleName), std::move(modelName), matName.value_or(std::string()));
                })
        .Static("LoadCombineAsync", &AssetBundleManager::LoadCombineAsync)
        .Static("LoadLevelAsync", &AssetBundleManager::LoadLevelAsync)
        .Static("LoadLevelSync", &AssetBundleManager::LoadLevelSync)
        .Static("ReleaseCombineCache", &AssetBundleManager::ReleaseCombineCache)
        .Static("GetPlatformFolder", &AssetBundleManager::GetPlatformFolder)
        .Static("GetAppDataPath", &AssetBundleManager::GetAppDataPath)
        .StaticProperty("localDownloadingURL", &AssetBundleManager::localDownloadingURL)
        .StaticProperty("remoteDownloadingURL", &AssetBundleManager::remoteDownloadingURL)
        .StaticProperty("currentVariants", &AssetBundleManager::currentVariants)
        .StaticProperty("urlVersion", &AssetBundleManager::urlVersion)
        .StaticProperty("curAssetBundleManifest", &AssetBundleManager::curAssetBundleManifest);
}
