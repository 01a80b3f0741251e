#pragma once

#include "engine/core/Component.h"

namespace KestroEngine {

// The ears of the scene, a component on the camera's object, and the listener's process-wide
// settings. Nothing is heard, so only the master volume exists; sources keep their own volumes and it
// scales none of them.
class AudioListener : public Behaviour {
    KESTRO_COMPONENT(AudioListener)

public:
    AudioListener() = default;

    // 0..1; the setter clamps and reads NaN as 0.
    static float volume() noexcept;
    static void setVolume(float volume) noexcept;
    // Tests: back to full volume.
    static void Reset() noexcept;
};

}  // namespace KestroEngine
