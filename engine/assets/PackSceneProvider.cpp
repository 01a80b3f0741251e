/*
 * Registers a SceneManager provider that asks the loaded packs for a scene by name, walking the
 * list from its end, and turns the asset's JSON text into a tree. A pack without the scene passes
 * the search to the next one, and so does unparsable JSON.
 */
#include "engine/assets/PackSceneProvider.h"

#include "engine/assets/ResourcePack.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/SceneManager.h"

namespace KestroEngine {

int RegisterPackSceneProvider() {
    return SceneManager::AddProvider([](const std::string& name) -> std::optional<SceneSource> {
        auto packs = ResourcePack::GetAllLoadedPacks();
        for (auto it = packs.rbegin(); it != packs.rend(); ++it) {
            const Ref<ResourcePack>& pack = *it;
            auto scene = RefCast<TemplateAsset>(pack->LoadAsset(name, TemplateAsset::kSceneTypeName));
            if (!scene) continue;
            auto tree = nlohmann::json::parse(scene->json(), nullptr, false);
            if (tree.is_discarded()) continue;
            return SceneSource{std::move(tree), pack->name() + ": " + scene->assetKey(), scene->resolver()};
        }
        return std::nullopt;
    });
}

}  // namespace KestroEngine
