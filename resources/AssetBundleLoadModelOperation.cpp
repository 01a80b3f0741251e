/*
 * Loads a model and an optional material from one pack and joins them in the scene. Update waits
 * for the pack and starts both requests in the same call, process and isDone watch them, and
 * Instantiate makes a fresh copy on each call. Without a model the operation ends with an error,
 * while a material problem still yields the model.
 */
#include "resources/AssetBundleLoadModelOperation.h"

#include "engine/assets/Material.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/Log.h"
#include "resources/RendererMaterial.h"

using KestroEngine::Ref;

namespace {

constexpr std::string_view kModelType = "SceneObject";
constexpr std::string_view kMaterialType = "Material";

}  // namespace

AssetBundleLoadModelOperation::AssetBundleLoadModelOperation(std::string assetBundleName,
                                                             std::string modelName, std::string matName)
    : AssetBundleLoadOperation(std::move(assetBundleName)),
      m_modelName(std::move(modelName)),
      m_matName(std::move(matName)) {}

float AssetBundleLoadModelOperation::process() const {
    float value = m_wwwProcess * 0.5f;
    if (!m_modelRequest) return value;
    // The second half is split 0.3 to 0.2 when there is a material: with the pack at 1, the model
    // at 1 and the material at 0.5 the result is 0.9. Without a material the model takes the whole
    // half.
    if (m_matRequest) return value + m_modelRequest->progress() * 0.3f + m_matRequest->progress() * 0.2f;
    return value + m_modelRequest->progress() * 0.5f;
}

bool AssetBundleLoadModelOperation::isDone() const {
    if (m_isUnloaded) return true;
    if (m_downloadingError) {
        KestroEngine::Log::Error(*m_downloadingError + ": " + m_assetBundleName);
        return true;
    }
    // A null material request does not block completion, as none was asked for or the pack lacks
    // it.
    return m_modelRequest && m_modelRequest->isDone() && (!m_matRequest || m_matRequest->isDone());
}

bool AssetBundleLoadModelOperation::Update() {
    if (m_modelRequest) return false;
    LoadedAssetBundle* loaded = Refresh();
    if (!loaded) return true;
    KestroEngine::ResourcePack& pack = *loaded->assetBundle;
    // A pack without the model gives no request at all: the operation ends with the error.
    if (!pack.Contains(m_modelName)) {
        // The error must be set before the warning, which dereferences m_downloadingError.
        SetOwnError("not contain model " + m_modelName);
        Warn("AssetBundle " + m_assetBundleName + " " + *m_downloadingError);
        return false;
    }
    m_modelRequest = pack.LoadAssetAsync(m_modelName, std::string(kModelType));
    if (!m_matName.empty()) {
        if (pack.Contains(m_matName))
            m_matRequest = pack.LoadAssetAsync(m_matName, std::string(kMaterialType));
        else
            Warn("AssetBundle " + m_assetBundleName + " not contain mat " + m_matName);
    }
    return false;
}

Ref<KestroEngine::SceneObject> AssetBundleLoadModelOperation::Instantiate(
    const Ref<KestroEngine::SceneObject>&) {
    if (!isDone()) {
        Warn("AssetBundle " + m_assetBundleName + " model " + m_modelName + " is not load done");
        return nullptr;
    }
    // isDone is also true after an error or an unload, so the model request can still be null
    // here.
    const auto model = m_modelRequest
                           ? KestroEngine::RefCast<KestroEngine::TemplateAsset>(m_modelRequest->asset())
                           : nullptr;
    if (!m_modelRequest || !m_modelRequest->asset()) {
        Warn("AssetBundle " + m_assetBundleName + " not contain model " + m_modelName);
        return nullptr;
    }
    Ref<KestroEngine::SceneObject> copy;
    if (model) {
        // A template that fails to instantiate is reported as a warning, and the caller gets null
        // instead of an exception.
        try {
            copy = KestroEngine::InstantiateTemplate(*model);
        } catch (const std::exception& e) {
            Warn("AssetBundle " + m_assetBundleName + " model " + m_modelName + ": " + e.what());
        }
    }
    // Nothing to dress when the model was not a scene object.
    if (!copy || !m_matRequest) return copy;
    const auto material = KestroEngine::RefCast<KestroEngine::Material>(m_matRequest->asset());
    // From here on the copy exists, so a missing material or renderer returns it as it is rather
    // than dropping it.
    if (!m_matRequest->asset()) {
        Warn("AssetBundle " + m_assetBundleName + " not contain mat " + m_matName);
        return copy;
    }
    KestroEngine::Component* renderer = RendererMaterial::FindFirstRenderer(*copy);
    if (!renderer) {
        Warn("AssetBundle " + m_assetBundleName + " model " + m_modelName + " not has render component");
        return copy;
    }
    RendererMaterial::Set(*renderer, material);
    return copy;
}

void AssetBundleLoadModelOperation::Warn(const std::string& text) const {
    KestroEngine::Log::Warning(text);
}
