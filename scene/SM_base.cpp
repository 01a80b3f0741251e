/*
 * Provides the clock of the effect scripts: each Update advances the elapsed time, then hands over
 * to UpdateLogic once the delay is reached.
 */
#include "scene/SM_base.h"

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SM_base, &ScriptComponent::StaticType(), [](auto& t) {
    t.Field("delayTime", &SM_base::delayTime);
    t.Field("ignoreTimeScale", &SM_base::ignoreTimeScale);
})

float SM_base::oriDelayTime() {
    // A negative value marks the delay as not yet read.
    if (m_oriDelayTime < 0.0f) m_oriDelayTime = delayTime;
    return m_oriDelayTime;
}

Transform* SM_base::cacheTransform() {
    if (!m_cacheTransform) m_cacheTransform = transform();
    return m_cacheTransform;
}

void SM_base::Update() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    m_timeDelta = dt;
    m_timeElapse += dt;
    // Time is added before the test, so a delay of 0 steps in the first frame.
    if (m_timeElapse >= delayTime) UpdateLogic();
}
