#pragma once

#include "scene/SM_base.h"

// Destroys its object once the delay has passed. The effect manager sets the delay from a spawn's
// lifetime and from `Pool`.
class SM_destroyThis : public SM_base {
    KESTRO_COMPONENT(SM_destroyThis)

public:
    SM_destroyThis() = default;

protected:
    void UpdateLogic() override;
    // Destroys the object at the end of this frame; later calls do nothing.
    void DestroyObject();

private:
    bool m_destroying = false;
};

// Fades an effect out instead of cutting it off: half a second before the end its particle systems stop
// emitting, and the object goes once the particles have had time to die (at least 2 seconds from the
// script's start).
class SM_particleFadeOut : public SM_destroyThis {
    KESTRO_COMPONENT(SM_particleFadeOut)

public:
    static constexpr float MinTime = 0.5f;
    static constexpr float OverTime = 2.0f;

    SM_particleFadeOut() = default;

    float timeOver() const noexcept { return m_timeOver; }
    // 0 before the fade, 1 while fading, 2 once destroyed.
    int step() const noexcept { return m_step; }

protected:
    void Start() override;
    void UpdateLogic() override;

private:
    float m_timeOver = 0.0f;
    int m_step = 0;
};
