/*
 * Runs a single asset load in two stages: Update waits for the pack through Refresh and then
 * starts one asynchronous request, which isDone, process and GetAsset read. An Update result of
 * true asks for another poll, false ends the polling.
 */
#include "resources/AssetBundleLoadAssetOperation.h"

#include "engine/assets/ResourcePack.h"
#include "engine/core/Log.h"

AssetBundleLoadAssetOperation::AssetBundleLoadAssetOperation(std::string assetBundleName,
                                                             std::string assetName, std::string type)
    : AssetBundleLoadOperation(std::move(assetBundleName)),
      m_assetName(std::move(assetName)),
      m_type(std::move(type)) {}

KestroEngine::Ref<AssetBundleLoadAssetOperation> AssetBundleLoadAssetOperation::New(
    std::string assetBundleName, std::string assetName, std::string type) {
    return KestroEngine::MakeRef<AssetBundleLoadAssetOperation>(std::move(assetBundleName),
                                                                std::move(assetName), std::move(type));
}

float AssetBundleLoadAssetOperation::process() const {
    // Pack and asset weigh 0.6 and 0.4: with m_wwwProcess at 1 and the request at 0.5 this gives
    // 0.8.
    return m_wwwProcess * 0.6f + (m_request ? m_request->progress() * 0.4f : 0.0f);
}

bool AssetBundleLoadAssetOperation::isDone() const {
    if (m_isUnloaded) return true;
    // An error counts as done, so that a caller waiting on isDone gets released; it is logged on
    // each such call.
    if (m_downloadingError) {
        KestroEngine::Log::Error(*m_downloadingError + ": " + m_assetBundleName + " asset=" + m_assetName);
        return true;
    }
    return m_request && m_request->isDone();
}

bool AssetBundleLoadAssetOperation::Update() {
    // The request is made once; a repeated call must not replace it.
    if (m_request) return false;
    LoadedAssetBundle* loaded = Refresh();
    if (!loaded) return true;
    m_request = loaded->assetBundle->LoadAssetAsync(m_assetName, m_type);
    return false;
}

KestroEngine::Ref<KestroEngine::Object> AssetBundleLoadAssetOperation::GetAsset() const {
    return m_request && m_request->isDone() ? m_request->asset() : nullptr;
}
