#include "scene/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(AudioManager, &ScriptComponent::StaticType(), [](auto&) {})

void AudioManager::AddSearchBundle(Ref<ResourcePack> bundle) {
    if (!bundle) throw std::invalid_argument("AudioManager.AddSearchBundle: no pack");
    m_searchBundles.push_back(std::move(bundle));
}

void AudioManager::setSeVolume(float volume) {
    m_seVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
