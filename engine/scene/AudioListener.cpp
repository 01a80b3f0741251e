/*
 * Holds one master volume for the whole process and registers the component type without
 * properties of its own.
 */
#include "engine/scene/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(AudioListener, &Behaviour::StaticType(), [](auto&) {})

namespace {
float s_volume = 1.0f;
}  // namespace

float AudioListener::volume() noexcept {
    return s_volume;
}

void AudioListener::setVolume(float volume) noexcept {
    // std::clamp would let NaN through, so it is caught first.
    s_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::Reset() noexcept {
    s_volume = 1.0f;
}

}  // namespace KestroEngine
