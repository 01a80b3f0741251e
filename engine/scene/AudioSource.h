#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// Plays a clip on a simulated clock: nothing is heard, but the play position advances with each frame's
// unscaled time (times the pitch), a looping clip wraps and a one-shot clip stops at its end.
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

    bool isPlaying() const noexcept { return m_playing; }
    // Seconds into the clip.
    float time() const noexcept { return m_time; }
    void setTime(float seconds);

    // From the start of the clip; nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // How many times Play started the clip, for tests and tools.
    int playCount() const noexcept { return m_playCount; }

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

    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.0f;
    int64_t m_startFrame = -1;  // the frame of the last Play: its own time does not count
    int m_playCount = 0;
};

}  // namespace KestroEngine
