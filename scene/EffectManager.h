#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/ResourcePack.h"
#include "engine/core/Ref.h"
#include "tools/MonoSingleton.h"

// The effect manager. For now the registry of effect names, filled at start-up from every effect pack;
// spawning and caching come with the rest of the effect manager.
class EffectManager : public MonoSingleton<EffectManager> {
    KESTRO_COMPONENT(EffectManager)

public:
    EffectManager() { SetFrameHooks(0); }

    // Registers every asset of the pack, in the pack's order, under its file name without folders and
    // extension. A name already registered throws std::runtime_error naming it; the names before it stay
    // registered, the pack's remaining names are not. A null pack is refused (std::invalid_argument).
    void AddSearchBundle(const KestroEngine::Ref<KestroEngine::ResourcePack>& bundle);
    bool IsExisted(std::string_view effect) const;
    // The pack holding the effect; null when the name is not registered.
    KestroEngine::Ref<KestroEngine::ResourcePack> FindSearchBundle(std::string_view effect) const;

    // "assets/effects/fire/fx_fire.prefab" -> "fx_fire".
    static std::string EffectNameOf(std::string_view assetName);

private:
    std::map<std::string, KestroEngine::Ref<KestroEngine::ResourcePack>, std::less<>> m_searchBundles;
};
