#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// Plays a clip on a simulated clock: nothing is heard, but the play position advances with each frame's
// unscaled time (times the pitch), a looping clip wraps and a one-shot clip stops at its end. A delayed
// start counts as playing from the call; its clip position stays 0 until the delay has run out.
class AudioSource : public Behaviour {
    KESTRO_COMPONENT(AudioSource)

public:
    AudioSource();

    const Ref<AudioClip>& clip() const noexcept { return m_clip; }
    void setClip(Ref<AudioClip> clip);
    float volume() const noexcept { return m_volume; }
    void setVolume(float volume);
    float pitch() const noexcept { return m_pitch; }
    void setPitch(float pitch) noexcept { m_pitch = pitch; }
    bool loop() const noexcept { return m_loop; }
    void setLoop(bool loop) noexcept { m_loop = loop; }
    bool mute() const noexcept { return m_mute; }
    void setMute(bool mute) noexcept { m_mute = mute; }
    bool playOnAwake() const noexcept { return m_playOnAwake; }
    void setPlayOnAwake(bool v) noexcept { m_playOnAwake = v; }
    // 0 flat (2D) to 1 positioned (3D).
    float spatialBlend() const noexcept { return m_spatialBlend; }
    void setSpatialBlend(float blend);
    // Positioned sound is at full volume within minDistance and attenuates out to maxDistance; both are
    // kept for the settings' sake, nothing is attenuated. Negative and NaN read as 0.
    float minDistance() const noexcept { return m_minDistance; }
    void setMinDistance(float distance);
    float maxDistance() const noexcept { return m_maxDistance; }
    void setMaxDistance(float distance);

    bool isPlaying() const noexcept { return m_playing; }
    // Seconds into the clip.
    float time() const noexcept { return m_time; }
    void setTime(float seconds);

    // From the start of the clip; nothing without a clip.
    void Play();
    // Play after `delay` seconds of unscaled time; a delay that is not positive plays at once.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();

    // How many times Play or PlayDelayed started the clip, for tests and tools.
    int playCount() const noexcept { return m_playCount; }
    // Seconds left before a delayed start; 0 when none is pending.
    float pendingDelay() const noexcept { return m_delay; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;

    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.0f;
    float m_delay = 0.0f;
    int64_t m_startFrame = -1;  // the frame of the last Play: its own time does not count
    int m_playCount = 0;
};

}  // namespace KestroEngine
