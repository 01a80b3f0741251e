#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/ResourcePack.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AudioSource.h"
#include "script/WaitForSignal.h"
#include "tools/MonoSingleton.h"
#include "tools/ObjectPool.h"

// The sound manager: effects by asset name, positioned (3D) or flat (2D), on a capped pool of reusable
// sources, and one looping background music on its own object that survives scene loads. Clips come
// from the registered audio packs, first pack first. Main thread only.
class AudioManager : public MonoSingleton<AudioManager> {
    KESTRO_COMPONENT(AudioManager)

public:
    // One per effect name found: its clip and the last start that passed the repeat rule.
    class AcInfo {
    public:
        explicit AcInfo(KestroEngine::Ref<KestroEngine::AudioClip> clip) : ac(std::move(clip)) {}

        KestroEngine::Ref<KestroEngine::AudioClip> ac;
        float lastPlayTime = -999.0f;  // real seconds since start-up
        KestroEngine::Vector3 lastPlayPos{-999.0f, -999.0f, -999.0f};
    };

    // Settings shared by every manager. The distances reach only sources made after a change; the cap is
    // read once, when a manager is made.
    static inline float min3dSeDis = 4.0f;
    static inline float max3dSeDis = 8.0f;
    static inline int32_t maxSePoolSize = 32;
    static inline float minGapSameSe = 0.2f;
    static inline float minDisSameSe = 8.0f;
    // Tests: the settings back to their defaults.
    static void ResetSettings();

    AudioManager();
    ~AudioManager() override;

    // The master listener volume is above zero; setting it makes that volume 1 or 0.
    bool globalEnable() const;
    void setGlobalEnable(bool enable);
    // 0..1; the setter clamps (NaN reads as 0). Sounds already playing keep their volume.
    float seVolume() const noexcept { return m_seVolume; }
    void setSeVolume(float volume);
    // Only a change of state sets the volume (0.5 or 0), so a volume set earlier survives.
    bool seEnable() const noexcept;
    void setSeEnable(bool enable);
    // The music source, made on first use.
    KestroEngine::AudioSource* bgSource();
    // 0..1; the setter also sets the music source's volume at once.
    float bgVolume() const noexcept { return m_bgVolume; }
    void setBgVolume(float volume);
    // Off silences the music but leaves it playing.
    bool bgEnable() const noexcept;
    void setBgEnable(bool enable);

    // Appends the pack to the packs searched for clips by name, in order of registration; no duplicate
    // check. A null pack is refused (std::invalid_argument).
    void AddSearchBundle(KestroEngine::Ref<KestroEngine::ResourcePack> bundle);
    const std::vector<KestroEngine::Ref<KestroEngine::ResourcePack>>& searchBundles() const noexcept {
        return m_searchBundles;
    }

    // Forgets the pool, the handed-out sources, the unique effects and the clip cache; nothing is stopped
    // or destroyed. Packs, volumes and music stay.
    void Clear() override;

    // Starts the named music (loaded asynchronously), keeps it when it already plays, or stops the music
    // for an empty name. The signal completes once the music has changed or the name was not found.
    KestroEngine::Ref<WaitForSignal> PlayBgAsync(std::string_view strBG);

    // The clip of the first registered pack holding the name; null (with a warning) when that pack's
    // asset is no clip or no pack holds the name.
    KestroEngine::Ref<KestroEngine::AudioClip> GetSE(std::string_view strSE) const;
    // Cached GetSE; a name not found is not cached.
    std::shared_ptr<AcInfo> GetAcInfo(std::string_view strSE);

    // A 3D effect at a world position; null when suppressed, silenced or not found. A positive delay
    // starts it that much later and bypasses the repeat rule.
    KestroEngine::AudioSource* PlaySE(std::string_view strSE, const KestroEngine::Vector3& vPos, float delay);
    // A 2D effect; its repeat rule looks at time only.
    void PlayUISE(std::string_view strSE, float delay);
    // One effect per numbered group, outside the pool and the repeat rule. A sounding group blocks the new
    // effect, or with canReplace is stopped for it. True when the new effect started.
    bool PlayUniqueSE(std::string_view strSE, int group, const KestroEngine::Vector3& vPos, bool canReplace,
                      float delay);
    bool PlayUniqueUISE(std::string_view strSE, int group, bool canReplace, float delay);

    // For the host and tests: the effect sources handed out (oldest first), the idle ones, the cap the
    // manager was made with, and the live unique-effect objects.
    const std::vector<KestroEngine::Ref<KestroEngine::AudioSource>>& handedOutSources() const noexcept {
        return m_seList;
    }
    int32_t idleSourceCount();
    int32_t sourceCap();
    const std::vector<KestroEngine::Ref<KestroEngine::SceneObject>>& uniqueEffects() const noexcept {
        return m_listUniqueSE;
    }

protected:
    void Awake() override;
    void Update() override;

private:
    using SourcePool = ObjectPool<KestroEngine::Ref<KestroEngine::AudioSource>>;

    SourcePool& Pool();
    static KestroEngine::Ref<KestroEngine::AudioSource> NewEffectSource();
    static void ReturnEffectSource(KestroEngine::Ref<KestroEngine::AudioSource> source, bool kept);
    KestroEngine::AudioSource& TakeEffectSource();
    // Null for an empty name, a silenced volume or a clip not found.
    std::shared_ptr<AcInfo> FindEffect(std::string_view strSE);
    // The repeat rule of an immediate start; a start that passes is recorded. No position: time only.
    static bool PassesRepeatRule(AcInfo& info, const KestroEngine::Vector3* position);
    bool PlayUnique(const std::string& key, std::string_view strSE, const KestroEngine::Vector3* position,
                    bool canReplace, float delay);
    KestroEngine::Routine PlayBgRoutine(std::string strBG, KestroEngine::Ref<WaitForSignal> signal);

    float m_seVolume = 0.5f;
    KestroEngine::Ref<KestroEngine::AudioSource> m_bgSource;
    float m_bgVolume = 0.5f;
    // Never cleared: registered packs stay for the process.
    std::vector<KestroEngine::Ref<KestroEngine::ResourcePack>> m_searchBundles;
    std::map<std::string, std::shared_ptr<AcInfo>, std::less<>> m_dictAC;
    std::optional<SourcePool> m_sePool;
    std::vector<KestroEngine::Ref<KestroEngine::AudioSource>> m_seList;
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> m_listUniqueSE;
};
