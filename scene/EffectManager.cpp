#include "scene/EffectManager.h"

#include <stdexcept>

#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(EffectManager, &ScriptComponent::StaticType(), [](auto&) {})

std::string EffectManager::EffectNameOf(std::string_view assetName) {
    const size_t slash = assetName.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? assetName : assetName.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}

void EffectManager::AddSearchBundle(const Ref<ResourcePack>& bundle) {
    if (!bundle) throw std::invalid_argument("EffectManager.AddSearchBundle: no pack");
    for (const std::string& asset : bundle->GetAllAssetNames()) {
        std::string name = EffectNameOf(asset);
        if (!m_searchBundles.emplace(name, bundle).second)
            throw std::runtime_error("EffectManager.AddSearchBundle: effect already registered: " + name);
    }
}

bool EffectManager::IsExisted(std::string_view effect) const {
    return m_searchBundles.contains(effect);
}

Ref<ResourcePack> EffectManager::FindSearchBundle(std::string_view effect) const {
    auto found = m_searchBundles.find(effect);
    return found == m_searchBundles.end() ? Ref<ResourcePack>() : found->second;
}
