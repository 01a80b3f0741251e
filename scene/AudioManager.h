#pragma once

#include <vector>

#include "engine/assets/ResourcePack.h"
#include "engine/core/Ref.h"
#include "tools/MonoSingleton.h"

// The sound manager. For now the packs it searches for clips, registered at start-up, and the effect
// volume the click-sound control reads; playing comes with the rest of the sound manager.
class AudioManager : public MonoSingleton<AudioManager> {
    KESTRO_COMPONENT(AudioManager)

public:
    AudioManager() { SetFrameHooks(0); }

    // Appends the pack to the packs searched for clips by name, in order of registration; no duplicate
    // check. A null pack is refused (std::invalid_argument).
    void AddSearchBundle(KestroEngine::Ref<KestroEngine::ResourcePack> bundle);
    const std::vector<KestroEngine::Ref<KestroEngine::ResourcePack>>& searchBundles() const noexcept {
        return m_searchBundles;
    }

    // 0..1; the setter clamps.
    float seVolume() const noexcept { return m_seVolume; }
    void setSeVolume(float volume);

private:
    float m_seVolume = 0.5f;
    // Never cleared: registered packs stay for the process.
    std::vector<KestroEngine::Ref<KestroEngine::ResourcePack>> m_searchBundles;
};
