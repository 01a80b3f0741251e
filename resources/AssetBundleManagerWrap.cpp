/*
 * Publishes the pack manager to Lua as one module of static functions and properties. Most entries
 * bind the manager's own function directly, while LoadAssetAsync and LoadModelAsync go through
 * small lambdas that make their last argument optional for scripts. Nothing is loaded and no state
 * is kept here.
 */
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

// Each call chains on the class object before it, so all entries land in the same module. The
// quoted names are what scripts look up: changing one breaks its scripts although the C++ still
// compiles.
void AssetBundleManagerWrap::Register(KestroLua::Registrar& reg) {
    // An asset type is its type name ("TextAsset", "Texture2D", ...); nil takes any.
    reg.Class<AssetBundleManagerModule>("AssetBundleManager")
        .Static<&AssetBundleManager::LoadLocalFileAsync>("LoadLocalFileAsync")
        .Static<&AssetBundleManager::UnloadAssetBundle>("UnloadAssetBundle")
        .Static<&AssetBundleManager::UnloadUnusedAssets>("UnloadUnusedAssets")
        .Static<&AssetBundleManager::LoadBundleAsync>("LoadBundleAsync")
        .Static("LoadAssetAsync",
                [](std::string assetBundleName, std::string assetName, std::optional<std::string> type) {
                    // The manager takes a plain string, so a missing type becomes an empty one:
                    // ("ui", "icon", nil) arrives as "ui", "icon", "". The parameters are the
                    // lambda's own copies, which is why they can be moved on.
                    return AssetBundleManager::LoadAssetAsync(
                        std::move(assetBundleName), std::move(assetName), type.value_or(std::string()));
                })
        .Static("LoadModelAsync",
                [](std::string assetBundleName, std::string modelName, std::optional<std::string> matName) {
                    // A missing material name likewise turns into an empty string, so past this
                    // point nil and "" from a script mean the same.
                    return AssetBundleManager::LoadModelAsync(
                        std::move(assetBundleName), std::move(modelName), matName.value_or(std::string()));
                })
        .Static<&AssetBundleManager::LoadCombineAsync>("LoadCombineAsync")
        .Static<&AssetBundleManager::LoadLevelAsync>("LoadLevelAsync")
        .Static<&AssetBundleManager::LoadLevelSync>("LoadLevelSync")
        .Static<&AssetBundleManager::ReleaseCombineCache>("ReleaseCombineCache")
        .Static<&AssetBundleManager::GetPlatformFolder>("GetPlatformFolder")
        .Static<&AssetBundleManager::GetAppDataPath>("GetAppDataPath")
        .StaticProperty("localDownloadingURL", &AssetBundleManager::localDownloadingURL)
        .StaticProperty("remoteDownloadingURL", &AssetBundleManager::remoteDownloadingURL)
        .StaticProperty("currentVariants", &AssetBundleManager::currentVariants)
        .StaticProperty("urlVersion", &AssetBundleManager::urlVersion)
        .StaticProperty("curAssetBundleManifest", &AssetBundleManager::curAssetBundleManifest);
}
