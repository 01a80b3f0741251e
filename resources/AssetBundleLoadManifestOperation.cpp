/*
 * Loads the manifest as an ordinary asset and passes it to AssetBundleManager.
 */
#include "resources/AssetBundleLoadManifestOperation.h"

#include "engine/assets/PackManifest.h"
#include "engine/core/Log.h"

bool AssetBundleLoadManifestOperation::Update() {
    // The base result is ignored: it turns false once the request starts, but polling must go on
    // until the asset arrives.
    AssetBundleLoadAssetOperation::Update();
    if (!m_request || !m_request->isDone()) return true;
    if (auto manifest = KestroEngine::RefCast<KestroEngine::PackManifest>(m_request->asset())) {
        AssetBundleManager::SetManifest(std::move(manifest));
    } else {
        const std::string& why = m_request->error();
        SetOwnError("Invalid asset bundle manifest in " + m_assetBundleName +
                    (why.empty() ? "" : ": " + why));
    }
    return false;
}
