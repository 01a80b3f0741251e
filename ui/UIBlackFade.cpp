/*
 * Play stores the parameters of a fade in statics and asks UIManager to show the window; Reset
 * then starts the clock and Update advances it through Step. Because the statics are shared, they
 * describe one fade at a time.
 */
#include "ui/UIBlackFade.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "ui/UIManager.h"

KESTRO_DEFINE_TYPE(UIBlackFade, &UIBase::StaticType(), [](auto&) {})

void UIBlackFade::ResetInput() {
    inputDurationTime = 1.0f;
    inputFadeOut = false;
    inputCallback.Clear();
    if (!outputSignal) outputSignal = KestroEngine::MakeRef<WaitForSignal>();
    outputSignal->setIsDone(false);
}

KestroEngine::Ref<WaitForSignal> UIBlackFade::Play(float duration, bool fadeOut, System::Action callback) {
    ResetInput();
    inputDurationTime = duration;
    inputFadeOut = fadeOut;
    inputCallback = std::move(callback);
    (void)UIManager::ShowAsync("UIBlackFade");
    return outputSignal;
}

void UIBlackFade::ResetStatics() {
    ResetInput();
    outputSignal = KestroEngine::MakeRef<WaitForSignal>();
}

void UIBlackFade::Reset() {
    m_startTime = KestroEngine::Time::realtimeSinceStartup();
    m_finished = false;
    Step();
}

void UIBlackFade::Update() {
    Step();
}

void UIBlackFade::Step() {
    const float elapsed = KestroEngine::Time::realtimeSinceStartup() - m_startTime;
    // A duration at or below epsilon counts as complete at once. At 0.5 s into a 2 s fade out,
    // progress is 0.25 and alpha 0.75.
    const float t = inputDurationTime > KestroEngine::Mathf::Epsilon ? elapsed / inputDurationTime : 1.0f;
    const float progress = std::clamp(t, 0.0f, 1.0f);
    if (KestroEngine::CanvasGroup* group = cacheCanvasGroup())
        group->setAlpha(inputFadeOut ? 1.0f - progress : progress);
    if (elapsed < inputDurationTime || m_finished) return;
    // Set before Hide, the signal and the callback, so a Step run from within them does not end
    // the same fade twice.
    m_finished = true;
    if (inputFadeOut) Hide();
    if (outputSignal) outputSignal->setIsDone(true);
    if (inputCallback) inputCallback();
}
