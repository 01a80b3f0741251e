#pragma once

#include <string>

#include "engine/assets/ResourcePackOperations.h"
#include "resources/AssetBundleLoadOperation.h"

// Loads one asset from the pack once the pack and its dependencies are there. Errors of the pack are seen
// through the manager's polling.
class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    // `type` is an asset type name; empty takes any.
    AssetBundleLoadAssetOperation(std::string assetBundleName, std::string assetName, std::string type);

    // For scripts: an operation that nobody polls and that holds no references.
    static KestroEngine::Ref<AssetBundleLoadAssetOperation> New(std::string assetBundleName,
                                                                std::string assetName, std::string type);

    float process() const override;
    bool isDone() const override;
    bool Update() override;
    // The asset once its request is done; null before, and when the pack has no such asset.
    virtual KestroEngine::Ref<KestroEngine::Object> GetAsset() const;

    const std::string& assetName() const noexcept { return m_assetName; }
    const std::string& assetType() const noexcept { return m_type; }

    std::string_view typeName() const noexcept override { return "AssetBundleLoadAssetOperation"; }

protected:
    std::string m_assetName;
    std::string m_type;
    KestroEngine::Ref<KestroEngine::AssetLoadOperation> m_request;
};
