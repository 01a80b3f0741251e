#pragma once

#include <cstdint>

namespace KestroEngine {

// Frame timing of the running engine. Game time follows the time scale; unscaled and real time do not.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float time();                 // game time at the start of this frame
    static float unscaledTime();         // unscaled time at the start of this frame
    static float fixedTime();            // game time of the current fixed step
    static float realtimeSinceStartup(); // real time now
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void setTimeScale(float scale);
    static int64_t frameCount();
    static float maximumDeltaTime();
    static bool inFixedTimeStep();
};

// The numbers behind Time, owned by the engine.
struct TimeState {
    double realStart = 0.0;
    double lastFrameReal = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace KestroEngine
