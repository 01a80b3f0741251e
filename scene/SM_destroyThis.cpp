/*
 * Ends effects by destroying their object, either at the delay or after a fade. The fade script
 * rewrites its own delay in Start, so the base clock calls its step when emission should stop, and
 * the step then watches for the end time.
 */
#include "scene/SM_destroyThis.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/scene/ParticleSystem.h"
#include "scene/EffectHierarchy.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SM_destroyThis, &SM_base::StaticType(), [](auto&) {})
KESTRO_DEFINE_TYPE(SM_particleFadeOut, &SM_destroyThis::StaticType(), [](auto&) {})

void SM_destroyThis::UpdateLogic() {
    DestroyObject();
}

void SM_destroyThis::DestroyObject() {
    // The step can run again before the object is gone, so a flag lets just the first call
    // through.
    if (m_destroying || !sceneObject()) return;
    m_destroying = true;
    Destroy(sceneObject());
}

void SM_particleFadeOut::Start() {
    SM_destroyThis::Start();
    const float d = delayTime;
    // A delay of 1 stops emission at 0.5 seconds and destroys at 2.5; a delay of 0.5 or less stops
    // it at once and destroys at 2.
    if (d > MinTime) {
        delayTime = d - MinTime;
        m_timeOver = OverTime + MinTime;
    } else {
        delayTime = 0.0f;
        m_timeOver = OverTime;
    }
}

void SM_particleFadeOut::UpdateLogic() {
    if (m_step == 2) return;
    // Emission is switched off once, on the first step; later steps only wait.
    if (m_step == 0) {
        m_step = 1;
        for (ParticleSystem* system : ActiveComponentsUnder<ParticleSystem>(*sceneObject()))
            system->setEmissionEnabled(false);
    }
    if (timeElapse() >= m_timeOver) {
        m_step = 2;
        DestroyObject();
    }
}
