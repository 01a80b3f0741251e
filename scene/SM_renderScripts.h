#pragma once

#include "scene/SM_base.h"

// Hides the object at random once the delay has passed: it stays visible with chance
// (`hidePercent` + 1) / 100. Draws once, then switches itself off.
class SM_randomActive : public SM_base {
    KESTRO_COMPONENT(SM_randomActive)

public:
    int hidePercent = 50;

    SM_randomActive() = default;

protected:
    void UpdateLogic() override;
};

// Shows the object's renderers only once the delay has passed.
class SM_renderDelay : public SM_base {
    KESTRO_COMPONENT(SM_renderDelay)

public:
    SM_renderDelay() = default;

protected:
    void Awake() override;
    void UpdateLogic() override;
};

// Gives every renderer under the object one sorting order at creation, then switches itself off.
class SM_renderOrder : public SM_base {
    KESTRO_COMPONENT(SM_renderOrder)

public:
    int sortingOrder = 0;

    SM_renderOrder() = default;

protected:
    void Awake() override;
};
