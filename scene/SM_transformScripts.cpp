/*
 * Moves, spins or pins an object by writing to its cached transform on each step. The base clock
 * supplies the frame's time, so speeds hold whatever the frame rate, and time spent in the delay
 * is not caught up afterwards.
 */
#include "scene/SM_transformScripts.h"

#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SM_fixedWorldZ, &SM_base::StaticType(),
                   [](auto& t) { t.Field("fixedZ", &SM_fixedWorldZ::fixedZ); })
KESTRO_DEFINE_TYPE(SM_moveThis, &SM_base::StaticType(), [](auto& t) {
    t.Field("translationSpeedX", &SM_moveThis::translationSpeedX);
    t.Field("translationSpeedY", &SM_moveThis::translationSpeedY);
    t.Field("translationSpeedZ", &SM_moveThis::translationSpeedZ);
    t.Field("local", &SM_moveThis::local);
})
KESTRO_DEFINE_TYPE(SM_rotateThis, &SM_base::StaticType(), [](auto& t) {
    t.Field("rotationSpeedX", &SM_rotateThis::rotationSpeedX);
    t.Field("rotationSpeedY", &SM_rotateThis::rotationSpeedY);
    t.Field("rotationSpeedZ", &SM_rotateThis::rotationSpeedZ);
})

void SM_fixedWorldZ::Awake() {
    SM_base::Awake();
    // Steps start only after the delay, so this first call puts the object in place before then.
    Pin();
}

void SM_fixedWorldZ::UpdateLogic() {
    Pin();
}

void SM_fixedWorldZ::Pin() {
    Transform* t = cacheTransform();
    Vector3 p = t->position();
    p.z = fixedZ;
    t->setPosition(p);
}

void SM_moveThis::UpdateLogic() {
    const Vector3 speed(translationSpeedX, translationSpeedY, translationSpeedZ);
    // A speed of 1 over a frame of 0.02 seconds moves the object 0.02 units.
    cacheTransform()->Translate(speed * timeDelta(), local);
}

void SM_rotateThis::UpdateLogic() {
    const Vector3 speed(rotationSpeedX, rotationSpeedY, rotationSpeedZ);
    // A speed of 90 over 0.02 seconds turns it 1.8 degrees.
    cacheTransform()->Rotate(speed * timeDelta(), true);
}
