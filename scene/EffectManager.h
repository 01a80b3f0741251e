#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Material.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/Shader.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "script/WaitForSignal.h"
#include "tools/MonoSingleton.h"

namespace KestroEngine {
class AssetLoadOperation;
class SceneObject;
class Transform;
}  // namespace KestroEngine

// Turns an effect name (an asset's file name in a registered effect pack) into a live effect: preloads
// its template, places a copy in the world, in a window, in a masked window area or on a bone, and
// schedules its end. Effects are never pooled; their lifetimes are carried by an SM_destroyThis on the
// spawned object. Every failure is a warning, and the spawns then give an empty placeholder object, so
// callers can always parent, move and pool what they get. Main thread only.
class EffectManager : public MonoSingleton<EffectManager> {
    KESTRO_COMPONENT(EffectManager)

public:
    // Lifetime of the placeholder that stands for an effect that cannot be shown.
    static constexpr float kPlaceholderLifeTime = 60.0f;
    static constexpr const char* kImageMaskMaterial = "UI-ImageMask";
    static constexpr const char* kParticleMaskShader = "UI/ParticleMask";

    EffectManager() { SetFrameHooks(0); }

    // Spawn empty placeholder objects instead of effects.
    bool hideEffects = false;

    // Registers every asset of the pack, in the pack's order, under its file name without folders and
    // extension. A name already registered throws std::runtime_error naming it; the names before it stay
    // registered, the pack's remaining names are not. A null pack is refused (std::invalid_argument).
    void AddSearchBundle(const KestroEngine::Ref<KestroEngine::ResourcePack>& bundle);
    bool IsExisted(std::string_view effect) const;
    // The pack holding the effect; null when the name is not registered.
    KestroEngine::Ref<KestroEngine::ResourcePack> FindSearchBundle(std::string_view effect) const;

    // Forgets the finished loads that produced a template; loads still running stay.
    void Clear() override;
    // One load per name, shared by every caller; the shared finished signal for an empty or unknown name.
    KestroEngine::Ref<WaitForSignal> CacheAsync(std::string_view effect);

    KestroEngine::Transform* Spawn(std::string_view effect, const KestroEngine::Vector3& pos,
                                   const KestroEngine::Quaternion& dir, KestroEngine::Transform* parent,
                                   float lifeTime);
    // Schedules the effect's destruction `delay` seconds from now (its next frame for no delay).
    void Pool(KestroEngine::Transform* trans, float delay);
    // Spawns under a window and draws the effect just above the canvas it is on (or with the layer of the
    // camera above it).
    KestroEngine::Transform* SpawnToUI(std::string_view effect, const KestroEngine::Vector3& pos,
                                       KestroEngine::Transform* parent, float lifeTime);
    // SpawnToUI, confined to the area of the nearest mask above `parent`.
    KestroEngine::Transform* SpawnToMaskUI(std::string_view effect, const KestroEngine::Vector3& pos,
                                           KestroEngine::Transform* parent, float lifeTime);
    // Spawns at the bone named boneName below objTrans (objTrans itself when there is no such bone).
    KestroEngine::Transform* SpawnToBone(std::string_view effect, KestroEngine::Transform* objTrans,
                                         std::string_view boneName, float lifeTime);

    // The load of the name, null when none was started.
    KestroEngine::Ref<WaitForSignal> FindCache(std::string_view effect) const;

    // "assets/effects/fire/fx_fire.prefab" -> "fx_fire".
    static std::string EffectNameOf(std::string_view assetName);

private:
    KestroEngine::Routine CacheAsyncCoroutine(KestroEngine::Ref<KestroEngine::AssetLoadOperation> request,
                                              KestroEngine::Ref<WaitForSignal> signal);
    // The effect's tree built from its template, detached and named; null (with the warning) when the
    // effect cannot be shown.
    KestroEngine::Ref<KestroEngine::SceneObject> BuildEffect(std::string_view effect);
    void LoadMaskAssets();

    std::map<std::string, KestroEngine::Ref<KestroEngine::ResourcePack>, std::less<>> m_searchBundles;
    std::map<std::string, KestroEngine::Ref<WaitForSignal>, std::less<>> m_effectCaches;
    KestroEngine::Ref<KestroEngine::Material> m_matImageMask;
    KestroEngine::Ref<KestroEngine::Shader> m_shaderParticleMask;
};
