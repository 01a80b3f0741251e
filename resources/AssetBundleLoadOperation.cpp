/*
 * Answers a caller's questions about one pack load by asking the pack manager afresh through
 * Refresh, which also updates the cached error and progress.
 */
#include "resources/AssetBundleLoadOperation.h"

#include "engine/assets/ResourcePack.h"
#include "engine/core/Log.h"

AssetBundleLoadOperation::AssetBundleLoadOperation(std::string assetBundleName)
    : m_assetBundleName(std::move(assetBundleName)), m_trackedName(m_assetBundleName) {}

// Looks at the error cached by an earlier refresh first. When the refresh below is the one that
// finds an error, this call still returns false and the next one returns true.
bool AssetBundleLoadOperation::isDone() const {
    if (m_isUnloaded) return true;
    if (m_downloadingError) {
        KestroEngine::Log::Error(*m_downloadingError + ": " + m_assetBundleName);
        return true;
    }
    return Refresh() != nullptr;
}

bool AssetBundleLoadOperation::Update() {
    return Refresh() == nullptr;
}

bool AssetBundleLoadOperation::Unload() {
    if (m_isUnloaded) return false;
    m_isUnloaded = true;
    AssetBundleManager::ReleaseReferences(m_references);
    m_references.clear();
    return true;
}

KestroEngine::Ref<KestroEngine::ResourcePack> AssetBundleLoadOperation::assetBundle() const {
    LoadedAssetBundle* loaded = Refresh();
    return loaded ? loaded->assetBundle : nullptr;
}

LoadedAssetBundle* AssetBundleLoadOperation::Refresh() const {
    LoadedAssetBundle* loaded =
        AssetBundleManager::GetLoadedAssetBundle(m_trackedName, m_downloadingError, m_wwwProcess);
    // The manager clears the error on each lookup without a recorded one, so the operation's own
    // error is put back here; an error recorded for the pack wins.
    if (!m_downloadingError && m_ownError) m_downloadingError = m_ownError;
    return loaded;
}

void AssetBundleLoadOperation::SetOwnError(std::string error) {
    m_ownError = error;
    m_downloadingError = std::move(error);
}
