#pragma once

#include <string>

#include "engine/assets/ResourcePackOperations.h"
#include "engine/core/SceneObject.h"
#include "resources/AssetBundleLoadOperation.h"

// Loads a model (a template asset) and optionally a material from the pack; Instantiate copies the model
// into the scene and puts the material on its first renderer. A missing material only warns.
class AssetBundleLoadModelOperation : public AssetBundleLoadOperation {
public:
    // `matName` empty: no material.
    AssetBundleLoadModelOperation(std::string assetBundleName, std::string modelName, std::string matName);

    float process() const override;
    bool isDone() const override;
    bool Update() override;

    // A new copy of the model, or null (each problem logged as a warning). `old` is accepted and unused.
    KestroEngine::Ref<KestroEngine::SceneObject> Instantiate(
        const KestroEngine::Ref<KestroEngine::SceneObject>& old = nullptr);

    const std::string& modelName() const noexcept { return m_modelName; }
    const std::string& matName() const noexcept { return m_matName; }

    std::string_view typeName() const noexcept override { return "AssetBundleLoadModelOperation"; }

private:
    void Warn(const std::string& text) const;

    std::string m_modelName;
    std::string m_matName;
    KestroEngine::Ref<KestroEngine::AssetLoadOperation> m_modelRequest;
    KestroEngine::Ref<KestroEngine::AssetLoadOperation> m_matRequest;
};
