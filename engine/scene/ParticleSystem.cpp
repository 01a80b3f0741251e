/*
 * Runs an emitter as a small state machine over one clock, m_elapsed, which Update advances only
 * while Playing. No particles are stored: the newest birth time plus the lifetime tells whether
 * one is still alive. Play resets the clock, Stop only requests the end, and StopWhenDone moves to
 * Stopped once emission is over and the last particle has expired.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

namespace KestroEngine {

namespace {

float NonNegative(float v) {
    // NaN and both infinities become 0, as negatives do, so none of them reaches the timing sums.
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

}  // namespace

KESTRO_DEFINE_TYPE(ParticleSystem, &Component::StaticType(), [](auto& t) {
    t.Property("duration", &ParticleSystem::duration, &ParticleSystem::setDuration);
    t.Property("loop", &ParticleSystem::loop, &ParticleSystem::setLoop);
    t.Property("startDelay", &ParticleSystem::startDelay, &ParticleSystem::setStartDelay);
    t.Property("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::setStartLifetime);
    t.Property("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::setPlayOnAwake);
    t.Property("simulationSpeed", &ParticleSystem::simulationSpeed, &ParticleSystem::setSimulationSpeed);
    t.Property("useUnscaledTime", &ParticleSystem::useUnscaledTime, &ParticleSystem::setUseUnscaledTime);
    t.Property("emissionEnabled", &ParticleSystem::emissionEnabled, &ParticleSystem::setEmissionEnabled);
})

ParticleSystem::ParticleSystem() {
    SetFrameHooks(kUpdate);
}

void ParticleSystem::setDuration(float seconds) {
    m_duration = NonNegative(seconds);
}
void ParticleSystem::setStartDelay(float seconds) {
    m_startDelay = NonNegative(seconds);
}
void ParticleSystem::setStartLifetime(float seconds) {
    m_startLifetime = NonNegative(seconds);
}
void ParticleSystem::setSimulationSpeed(float speed) {
    m_simulationSpeed = NonNegative(speed);
}

void ParticleSystem::Play() {
    // Resuming keeps the clock and any pending stop request, so a system stopped while paused goes
    // on to finish.
    if (m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    // A system that is stopping but still has live particles gets past this test and restarts from
    // zero.
    if (m_state == State::Playing && !m_stopRequested) return;
    m_state = State::Playing;
    m_stopRequested = false;
    m_elapsed = 0.0;
    m_lastBirth = -1.0;  // a fresh run counts only its own particles
}

void ParticleSystem::Stop() {
    if (m_state == State::Stopped) return;
    m_stopRequested = true;
    StopWhenDone();
}

void ParticleSystem::Pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void ParticleSystem::Clear() {
    m_lastBirth = -1.0;
    if (m_state == State::Playing) StopWhenDone();
}

bool ParticleSystem::EmissionOver() const noexcept {
    // With a delay of 1 and a duration of 5, a system that does not loop is over at m_elapsed 6.
    return m_stopRequested || (!m_loop && m_elapsed - m_startDelay >= m_duration);
}

bool ParticleSystem::isEmitting() const noexcept {
    return m_state != State::Stopped && m_emissionEnabled && !EmissionOver() && m_elapsed >= m_startDelay;
}

bool ParticleSystem::hasParticles() const noexcept {
    return m_lastBirth >= 0.0 && m_elapsed < m_lastBirth + m_startLifetime;
}

float ParticleSystem::time() const noexcept {
    if (m_state == State::Stopped) return 0.0f;
    const double sinceDelay = std::max(0.0, m_elapsed - m_startDelay);
    // A zero duration has no cycle, and fmod by zero would give NaN.
    if (m_duration <= 0.0f) return 0.0f;
    if (!m_loop) return static_cast<float>(std::min<double>(sinceDelay, m_duration));
    return static_cast<float>(std::fmod(sinceDelay, static_cast<double>(m_duration)));
}

void ParticleSystem::StopWhenDone() {
    if (EmissionOver() && !hasParticles()) {
        m_state = State::Stopped;
        m_stopRequested = false;
        m_lastBirth = -1.0;
    }
}

void ParticleSystem::OnEnable() {
    // Only the first automatic start happens here; enabling the component again does not replay
    // it.
    if (m_playOnAwake && !m_autoPlayed) {
        m_autoPlayed = true;
        Play();
    }
}

void ParticleSystem::Update() {
    if (m_state != State::Playing) return;
    const float frame = m_useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Sampled before the clock moves, to catch the frame that crosses the end. With no delay,
    // duration 5 and lifetime 2, a step from 4.9 to 5.2 puts the last birth at 5.0, so the
    // particles end at 7.0.
    const bool emittingBefore = isEmitting();
    m_elapsed += static_cast<double>(frame) * m_simulationSpeed;
    if (isEmitting()) {
        m_lastBirth = m_elapsed;
    } else if (emittingBefore && !m_loop) {
        // The last particles were born when the duration ran out.
        m_lastBirth = std::min(m_elapsed, static_cast<double>(m_startDelay) + m_duration);
    }
    StopWhenDone();
}

}  // namespace KestroEngine
