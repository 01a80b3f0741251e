/*
 * Exposes the particle component to Lua scripts under the class name ParticleSystem, with
 * Component as its registered base. Settings such as duration, loop and simulationSpeed get a
 * getter and a setter, so scripts can tune them. The playback state (isPlaying, isPaused,
 * isStopped, isEmitting, time) is bound with a getter alone, so scripts change it through Play,
 * Stop, Pause and Clear. The script name IsAlive is bound to hasParticles, so it answers from the
 * particles and not from the play state.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/scene/ParticleSystem.h"

namespace KestroLua {

using namespace KestroEngine;

void ParticleSystemWrap::Register(Registrar& reg) {
    reg.Class<ParticleSystem, Component>("ParticleSystem")
        .Property("duration", &ParticleSystem::duration, &ParticleSystem::setDuration)
        .Property("loop", &ParticleSystem::loop, &ParticleSystem::setLoop)
        .Property("startDelay", &ParticleSystem::startDelay, &ParticleSystem::setStartDelay)
        .Property("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::setStartLifetime)
        .Property("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::setPlayOnAwake)
        .Property("simulationSpeed", &ParticleSystem::simulationSpeed, &ParticleSystem::setSimulationSpeed)
        .Property("useUnscaledTime", &ParticleSystem::useUnscaledTime, &ParticleSystem::setUseUnscaledTime)
        .Property("emissionEnabled", &ParticleSystem::emissionEnabled, &ParticleSystem::setEmissionEnabled)
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("isPaused", &ParticleSystem::isPaused)
        .Property("isStopped", &ParticleSystem::isStopped)
        .Property("isEmitting", &ParticleSystem::isEmitting)
        .Property("time", &ParticleSystem::time)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Pause", &ParticleSystem::Pause)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("IsAlive", &ParticleSystem::hasParticles);
}

}  // namespace KestroLua
