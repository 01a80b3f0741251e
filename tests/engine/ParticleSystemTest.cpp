#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Eighth-of-a-second frames, past the engine's first frame, which has no time.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { harness.Step(); }

    ParticleSystem& Make(float duration, bool loop, float startDelay, float lifetime) {
        object = SceneObject::Create("Particles");
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->setDuration(duration);
        system->setLoop(loop);
        system->setStartDelay(startDelay);
        system->setStartLifetime(lifetime);
        object->SetActive(true);  // plays on awake
        return *system;
    }
    // "e" emitting, "p" playing without emitting (start delay, dying particles), "s" stopped; a letter a
    // frame.
    std::string Trace(const ParticleSystem& system, int frames) {
        std::string trace;
        for (int i = 0; i < frames; ++i) {
            harness.Step();
            trace += system.isStopped() ? 's' : system.isEmitting() ? 'e' : 'p';
        }
        return trace;
    }

    KestroTest::EngineHarness harness{0.125};
    Ref<SceneObject> object;
};

TEST_F(ParticleSystemTest, WaitsOutTheDelayEmitsForTheDurationAndPlaysUntilTheLastParticleDied) {
    ParticleSystem& system = Make(1.0f, false, 0.5f, 0.5f);
    EXPECT_TRUE(system.isPlaying());
    // Delay to 0.5 s, emission to 1.5 s, the last particles die at 2.0 s.
    EXPECT_EQ(Trace(system, 18),
              "ppp"
              "eeeeeeee"
              "pppp"
              "sss");
    EXPECT_FLOAT_EQ(system.time(), 0.0f);
    system.Play();
    EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndClearEndsThemAtOnce) {
    ParticleSystem& looping = Make(1.0f, true, 0.0f, 0.5f);
    harness.Step(20);
    EXPECT_TRUE(looping.isEmitting());
    EXPECT_FLOAT_EQ(looping.time(), 0.5f);  // 2.5 s into one-second cycles
    looping.Stop();
    EXPECT_FALSE(looping.isEmitting());
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_EQ(Trace(looping, 5), "pppss");
    looping.Play();
    harness.Step(4);
    looping.Stop();
    looping.Clear();
    EXPECT_TRUE(looping.isStopped());
}

TEST_F(ParticleSystemTest, RunsOnItsOwnClockAndEmissionCanBeSwitchedOff) {
    Time::setTimeScale(0.0f);
    ParticleSystem& scaled = Make(1.0f, false, 0.0f, 0.0f);
    harness.Step(20);
    EXPECT_TRUE(scaled.isEmitting());  // game time stands still

    ParticleSystem& unscaled = Make(1.0f, false, 0.0f, 0.0f);
    unscaled.setUseUnscaledTime(true);
    unscaled.setSimulationSpeed(2.0f);
    EXPECT_EQ(Trace(unscaled, 5), "eeess");  // one second at double speed: half a second

    Time::setTimeScale(1.0f);
    ParticleSystem& quiet = Make(1.0f, true, 0.0f, 1.0f);
    harness.Step(2);
    quiet.setEmissionEnabled(false);
    EXPECT_FALSE(quiet.isEmitting());
    EXPECT_EQ(Trace(quiet, 20), std::string(20, 'p'));  // a looping system plays on without particles
}

}  // namespace
