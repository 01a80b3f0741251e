#pragma once

#include "engine/core/Ref.h"
#include "script/SystemDelegates.h"
#include "script/WaitForSignal.h"
#include "ui/UIBase.h"

// A full-screen black layer whose canvas-group alpha runs from transparent to black (fade in) or back
// (fade out, which then hides the window) over real time, unaffected by the time scale. Callers set the
// static inputs (Play does) and open the window; each show restarts the fade from its start value.
class UIBlackFade : public UIBase {
    KESTRO_COMPONENT(UIBlackFade)

public:
    UIBlackFade() = default;

    static inline float inputDurationTime = 1.0f;
    static inline bool inputFadeOut = false;
    static inline System::Action inputCallback;
    static inline KestroEngine::Ref<WaitForSignal> outputSignal = KestroEngine::MakeRef<WaitForSignal>();

    static void ResetInput();
    // Returns outputSignal, done when the fade has run its time (not the signal of the window load).
    static KestroEngine::Ref<WaitForSignal> Play(float duration, bool fadeOut, System::Action callback);

    void Reset() override;

    static void ResetStatics();

protected:
    void Update() override;

private:
    void Step();

    float m_startTime = 0.0f;
    // The end of a fade (signal, callback) happens once per show; a finished fade in stays black.
    bool m_finished = false;
};
