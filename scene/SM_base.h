#pragma once

#include "engine/core/ScriptComponent.h"

namespace KestroEngine {
class Transform;
}

// Base of the effect scripts that effect templates carry: counts time from the script's first frame
// (scaled, or unscaled with `ignoreTimeScale`) and, once `delayTime` has passed, runs the script's step
// every frame. Disabling the script pauses the count; it is never reset, so a delay set relative to
// `timeElapse` schedules from now.
class SM_base : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(SM_base)

public:
    // Template parameters.
    float delayTime = 0.0f;
    bool ignoreTimeScale = false;

    float timeElapse() const noexcept { return m_timeElapse; }
    void setTimeElapse(float seconds) noexcept { m_timeElapse = seconds; }
    float timeDelta() const noexcept { return m_timeDelta; }
    void setTimeDelta(float seconds) noexcept { m_timeDelta = seconds; }

    // `delayTime` as it was first read; kept from then on.
    float oriDelayTime();
    KestroEngine::Transform* cacheTransform();

protected:
    SM_base() { SetFrameHooks(kUpdate); }

    void Update() override;
    // The script's step; runs every frame from the one in which the delay is reached.
    virtual void UpdateLogic() {}

private:
    float m_timeElapse = 0.0f;
    float m_timeDelta = 0.0f;
    float m_oriDelayTime = -1.0f;
    KestroEngine::Transform* m_cacheTransform = nullptr;  // own transform: lives as long as this script
};
