#pragma once

#include "engine/core/Component.h"

namespace KestroEngine {

// A particle emitter as timing only: nothing is simulated or drawn, but a played system waits out its
// start delay, emits for its duration (or forever when looping) and stays playing until the last
// particle born has lived its lifetime. Its clock is the frame's scaled time (or unscaled time) times the
// simulation speed.
class ParticleSystem : public Component {
    KESTRO_COMPONENT(ParticleSystem)

public:
    ParticleSystem();

    float duration() const noexcept { return m_duration; }
    void setDuration(float seconds);
    bool loop() const noexcept { return m_loop; }
    void setLoop(bool loop) noexcept { m_loop = loop; }
    float startDelay() const noexcept { return m_startDelay; }
    void setStartDelay(float seconds);
    // How long each particle lives.
    float startLifetime() const noexcept { return m_startLifetime; }
    void setStartLifetime(float seconds);
    bool playOnAwake() const noexcept { return m_playOnAwake; }
    void setPlayOnAwake(bool v) noexcept { m_playOnAwake = v; }
    float simulationSpeed() const noexcept { return m_simulationSpeed; }
    void setSimulationSpeed(float speed);
    bool useUnscaledTime() const noexcept { return m_useUnscaledTime; }
    void setUseUnscaledTime(bool v) noexcept { m_useUnscaledTime = v; }
    // The emission module's switch: while off, no particles are born, though the system plays on.
    bool emissionEnabled() const noexcept { return m_emissionEnabled; }
    void setEmissionEnabled(bool enabled) noexcept { m_emissionEnabled = enabled; }

    // From the start (delay included) when stopped; resumes when paused.
    void Play();
    // Ends emission; particles already born live out their lifetime.
    void Stop();
    void Pause();
    // Removes the living particles; a system that no longer emits stops at once.
    void Clear();

    bool isPlaying() const noexcept { return m_state == State::Playing; }
    bool isPaused() const noexcept { return m_state == State::Paused; }
    bool isStopped() const noexcept { return m_state == State::Stopped; }
    // Playing, past the delay, within the duration (or looping) and with emission on.
    bool isEmitting() const noexcept;
    // Particles are alive.
    bool hasParticles() const noexcept;
    // Seconds into the current cycle (0 during the start delay).
    float time() const noexcept;

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    // Stopped, or past the duration of a system that does not loop.
    bool EmissionOver() const noexcept;
    void StopWhenDone();

    float m_duration = 5.0f;
    bool m_loop = true;
    float m_startDelay = 0.0f;
    float m_startLifetime = 5.0f;
    bool m_playOnAwake = true;
    float m_simulationSpeed = 1.0f;
    bool m_useUnscaledTime = false;
    bool m_emissionEnabled = true;

    State m_state = State::Stopped;
    bool m_stopRequested = false;  // Stop ended emission; the particles live out
    bool m_autoPlayed = false;
    double m_elapsed = 0.0;     // since Play, start delay included
    double m_lastBirth = -1.0;  // elapsed time of the newest particle; negative: none alive
};

}  // namespace KestroEngine
