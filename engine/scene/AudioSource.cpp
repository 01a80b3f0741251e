/*
 * Moves a play position forward by unscaled frame time instead of producing sound. Play sets the
 * state up and Update carries it on, first using up a delay and then adding time scaled by pitch
 * until the clip wraps or Stop resets it. Enabling may start the clip and disabling stops it.
 */
#include "engine/scene/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(AudioSource, &Behaviour::StaticType(), [](auto& t) {
    t.Property("clip", &AudioSource::clip, &AudioSource::setClip);
    t.Property("volume", &AudioSource::volume, &AudioSource::setVolume);
    t.Property("pitch", &AudioSource::pitch, &AudioSource::setPitch);
    t.Property("loop", &AudioSource::loop, &AudioSource::setLoop);
    t.Property("mute", &AudioSource::mute, &AudioSource::setMute);
    t.Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake);
    t.Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend);
    t.Property("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance);
    t.Property("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance);
})

AudioSource::AudioSource() {
    SetFrameHooks(kUpdate);
}

void AudioSource::setClip(Ref<AudioClip> clip) {
    // Runs before the swap so an old position is not carried into the new clip; setting the same
    // clip again leaves playback alone.
    if (clip.get() != m_clip.get()) Stop();
    m_clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
}

void AudioSource::setSpatialBlend(float blend) {
    m_spatialBlend = std::clamp(std::isnan(blend) ? 0.0f : blend, 0.0f, 1.0f);
}

void AudioSource::setMinDistance(float distance) {
    m_minDistance = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);
}

void AudioSource::setMaxDistance(float distance) {
    m_maxDistance = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);
}

void AudioSource::setTime(float seconds) {
    const float length = m_clip ? m_clip->length() : 0.0f;
    m_time = std::clamp(std::isnan(seconds) ? 0.0f : seconds, 0.0f, length);
}

void AudioSource::Play() {
    if (!m_clip) return;
    m_playing = true;
    m_paused = false;
    m_time = 0.0f;
    m_delay = 0.0f;
    m_startFrame = Time::frameCount();
    ++m_playCount;
}

void AudioSource::PlayDelayed(float delay) {
    Play();
    // Must follow Play, which clears m_delay.
    if (m_playing && delay > 0.0f) m_delay = delay;
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
    m_delay = 0.0f;
}

void AudioSource::Pause() {
    // m_playing stays set, so isPlaying() remains true while position and delay are held.
    if (m_playing) m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip && !m_playing) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!m_playing || m_paused || Time::frameCount() == m_startFrame) return;
    if (!m_clip) {
        Stop();
        return;
    }
    float elapsed = Time::unscaledDeltaTime();
    if (m_delay > 0.0f) {
        // What is left of the frame after the delay runs out already plays.
        if (elapsed < m_delay) {
            m_delay -= elapsed;
            return;
        }
        // With 0.05 s of delay left and a frame of 0.08 s, 0.03 s goes to the clip.
        elapsed -= m_delay;
        m_delay = 0.0f;
    }
    const float length = m_clip->length();
    // A negative pitch counts as 0; so does NaN, because this argument order makes std::max return
    // its first.
    m_time += elapsed * std::max(0.0f, m_pitch);
    if (m_time < length) return;
    // The length test keeps fmod from a zero divisor, which would give NaN; a looping 2 s clip
    // reaching 2.2 wraps to 0.2.
    if (m_loop && length > 0.0f)
        m_time = std::fmod(m_time, length);
    else
        Stop();
}

}  // namespace KestroEngine
