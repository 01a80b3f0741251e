/*
 * Exposes the frame clock to Lua as static properties, in scaled, unscaled and fixed-step forms.
 * Only fixedDeltaTime and timeScale have setters, so scripts can change the step and the speed;
 * the other values, maximumDeltaTime among them, can just be read.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Time.h"

namespace KestroLua {

using namespace KestroEngine;

void TimeWrap::Register(Registrar& reg) {
    reg.Class<Time>("Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::setFixedDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("fixedTime", &Time::fixedTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("timeScale", &Time::timeScale, &Time::setTimeScale)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("maximumDeltaTime", &Time::maximumDeltaTime)
        .StaticProperty("inFixedTimeStep", &Time::inFixedTimeStep);
}

}  // namespace KestroLua
