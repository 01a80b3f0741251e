#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace KestroEngine {

namespace {
TimeState& state() { return Engine::current().time(); }
}  // namespace

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    if (seconds > 0) state().fixedDeltaTime = seconds;
}
float Time::time() { return static_cast<float>(state().inFixedStep ? state().fixedTime : state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
double Time::realtimeSinceStartupAsDouble() {
    Engine& e = Engine::current();
    return e.clock().Now() - e.time().realStart;
}
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return state().frameCount; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

}  // namespace KestroEngine
