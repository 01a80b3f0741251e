/*
 * Opens a scene from a pack: Update polls Refresh until the pack is ready, then starts one
 * asynchronous scene load, which process and isDone follow.
 */
#include "resources/AssetBundleLoadLevelOperation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation(std::string assetBundleName,
                                                             std::string levelName, bool isAdditive)
    : AssetBundleLoadOperation(std::move(assetBundleName)),
      m_levelName(std::move(levelName)),
      m_isAdditive(isAdditive) {}

float AssetBundleLoadLevelOperation::process() const {
    // With m_wwwProcess at 1 and the scene request at 0.25 this gives 0.6 + 0.1 = 0.7.
    return m_wwwProcess * 0.6f + (m_request ? m_request->progress() * 0.4f : 0.0f);
}

bool AssetBundleLoadLevelOperation::isDone() const {
    if (m_isUnloaded) return true;
    if (m_downloadingError) {
        KestroEngine::Log::Error(*m_downloadingError + ": " + m_assetBundleName + " level=" + m_levelName);
        return true;
    }
    return m_request && m_request->isDone();
}

bool AssetBundleLoadLevelOperation::Update() {
    // Without this guard a repeated call would start loading the scene again.
    if (m_request) return false;
    if (!Refresh()) return true;
    using KestroEngine::LoadSceneMode;
    m_request = KestroEngine::SceneManager::LoadSceneAsync(
        m_levelName, m_isAdditive ? LoadSceneMode::Additive : LoadSceneMode::Single);
    return false;
}
