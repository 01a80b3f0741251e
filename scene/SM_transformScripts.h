#pragma once

#include "scene/SM_base.h"

// Keeps the object's world z at `fixedZ` (x and y unchanged): set at creation and on every step.
class SM_fixedWorldZ : public SM_base {
    KESTRO_COMPONENT(SM_fixedWorldZ)

public:
    float fixedZ = 0.0f;

    SM_fixedWorldZ() = default;

protected:
    void Awake() override;
    void UpdateLogic() override;

private:
    void Pin();
};

// Moves the object at a constant speed (units per second), along its own axes when `local`, else along
// the world axes.
class SM_moveThis : public SM_base {
    KESTRO_COMPONENT(SM_moveThis)

public:
    float translationSpeedX = 0.0f;
    float translationSpeedY = 1.0f;
    float translationSpeedZ = 0.0f;
    bool local = true;

    SM_moveThis() = default;

protected:
    void UpdateLogic() override;
};

// Spins the object about its own axes, in degrees per second.
class SM_rotateThis : public SM_base {
    KESTRO_COMPONENT(SM_rotateThis)

public:
    float rotationSpeedX = 90.0f;
    float rotationSpeedY = 0.0f;
    float rotationSpeedZ = 0.0f;

    SM_rotateThis() = default;

protected:
    void UpdateLogic() override;
};
