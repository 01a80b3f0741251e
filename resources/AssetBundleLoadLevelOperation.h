#pragma once

#include <string>

#include "engine/core/AsyncOperation.h"
#include "resources/AssetBundleLoadOperation.h"

// Loads a scene stored in the pack once the pack and its dependencies are there, replacing the open
// scenes or added to them.
class AssetBundleLoadLevelOperation : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string assetBundleName, std::string levelName, bool isAdditive);

    float process() const override;
    bool isDone() const override;
    bool Update() override;

    const std::string& levelName() const noexcept { return m_levelName; }
    bool isAdditive() const noexcept { return m_isAdditive; }

    std::string_view typeName() const noexcept override { return "AssetBundleLoadLevelOperation"; }

private:
    std::string m_levelName;
    bool m_isAdditive;
    KestroEngine::Ref<KestroEngine::AsyncOperation> m_request;
};
