#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "script/WaitForSignal.h"
#include "ui/UIBase.h"

// The splash picture shown first at start-up: it stays `duration` seconds of game time, fades out over
// `fadeOutTime`, then hides itself and reports through the signal of WaitDone.
class UISplash : public UIBase {
    KESTRO_COMPONENT(UISplash)

public:
    UISplash() = default;

    KestroEngine::Ref<KestroEngine::Image> image;
    float duration = 1.5f;
    float fadeOutTime = 0.5f;

    // A new signal: done when the live splash has faded and hidden, or at once when none is shown.
    static KestroEngine::Ref<WaitForSignal> WaitDone();

private:
    KestroEngine::Routine FadeRoutine(KestroEngine::Ref<WaitForSignal> signal);
    void SetOpacity(float alpha);
};
