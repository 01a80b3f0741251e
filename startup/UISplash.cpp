#include "startup/UISplash.h"

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UISplash, &UIBase::StaticType(), [](auto& t) {
    t.Field("image", &UISplash::image);
    t.Field("duration", &UISplash::duration);
    t.Field("fadeOutTime", &UISplash::fadeOutTime);
})

namespace {

// The signal is done however the fade ends: run out, or stopped with a splash hidden or destroyed early.
struct SignalOnEnd {
    Ref<WaitForSignal> signal;
    explicit SignalOnEnd(Ref<WaitForSignal> s) : signal(std::move(s)) {}
    SignalOnEnd(const SignalOnEnd&) = delete;
    SignalOnEnd& operator=(const SignalOnEnd&) = delete;
    ~SignalOnEnd() { signal->setIsDone(true); }
};

}  // namespace

Ref<WaitForSignal> UISplash::WaitDone() {
    auto signal = KestroEngine::MakeRef<WaitForSignal>();
    UISplash* splash = UIManager::Find<UISplash>();
    // A hidden splash would stop the routine at once and leave the waiter waiting.
    if (splash && splash->sceneObject() && splash->sceneObject()->activeInHierarchy())
        signal->setCurrent(splash->StartRoutine(splash->FadeRoutine(signal)));
    else
        signal->setIsDone(true);
    return signal;
}

void UISplash::SetOpacity(float alpha) {
    if (KestroEngine::CanvasGroup* group = cacheCanvasGroup()) group->setAlpha(alpha);
}

KestroEngine::Routine UISplash::FadeRoutine(Ref<WaitForSignal> signal) {
    SignalOnEnd end(signal);
    SetOpacity(1.0f);
    co_await KestroEngine::WaitForSeconds{duration};
    float left = fadeOutTime;
    while (left > 0.0f) {
        SetOpacity(left / fadeOutTime);
        co_await KestroEngine::NextFrame{};
        left -= KestroEngine::Time::deltaTime();
    }
    signal->setIsDone(true);
    Hide();
}
