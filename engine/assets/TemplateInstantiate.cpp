/*
 * Connects TemplateAsset to the core's template loader, either directly or through the
 * instantiation hook.
 */
#include "engine/assets/TemplateInstantiate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace KestroEngine {

Ref<SceneObject> BuildTemplate(const TemplateAsset& asset) {
    return LoadTemplateText(asset.json(), asset.name(), asset.resolver());
}

// Loader exceptions reach the caller from here. The root is renamed before it is placed, so "Door"
// enters the scene as "Door(Clone)".
Ref<SceneObject> InstantiateTemplate(const TemplateAsset& asset, Transform* parent, bool worldPositionStays) {
    Ref<SceneObject> root = BuildTemplate(asset);
    root->setName(root->name() + "(Clone)");
    PlaceInScene(*root, parent, worldPositionStays);
    return root;
}

void InstallTemplateInstantiation() {
    TemplateAsset::SetInstantiateHook([](const TemplateAsset& asset, std::string* error) -> Ref<Object> {
        // Instantiate reports failure by null and `error`, so standard exceptions are turned into
        // that form here.
        try {
            return BuildTemplate(asset);
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return {};
        }
    });
}

}  // namespace KestroEngine
