#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/AnimationCurve.h"
#include "widgets/EaseTool.h"
#include "widgets/UIAction.h"

// Base of every tween component. While enabled it moves a factor from 0 to 1 over `duration` seconds
// after `delay`, eases it and hands it to the kind, which writes its property. Runs once, loops or
// ping-pongs, forward or backward; a one-shot run calls `onFinished` when it ends.
class Tweener : public KestroEngine::Behaviour {
    KESTRO_COMPONENT(Tweener)

public:
    // Numeric values are part of the script interface.
    enum class Direction : int32_t { eReverse = -1, eToggle = 0, eForward = 1 };
    enum class Trigger : int32_t {
        eOnPointerEnter = 0,
        eOnPointerDown = 1,
        eOnPointerClick = 2,
        eOnPointerUp = 3,
        eOnPointerExit = 4,
        None = 5,
    };
    enum class ShakeType : int32_t { ePosition = 0, eScale = 1, eRotation = 2 };

    // The tween whose onFinished is running right now; null otherwise.
    static Tweener* current() noexcept { return s_current ? s_current.get() : nullptr; }
    static void setCurrent(Tweener* tween) noexcept { s_current = KestroEngine::Ref<Tweener>(tween); }

    EaseTool::EaseType method = EaseTool::EaseType::linear;
    EaseTool::LoopType style = EaseTool::LoopType::none;
    // Used instead of an ease when `method` is None.
    KestroEngine::AnimationCurve animationCurve = KestroEngine::AnimationCurve::Linear01();
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    // Replaces the frame time of every step when above the smallest positive float.
    float fixedDelta = 0.0f;
    // Players address only their group; Begin reuses only group 0.
    int32_t tweenGroup = 0;
    UIAction onFinished;
    UIAction onValueChange;

    // Factor change per second, its sign the running direction; recomputed when `duration` changed.
    float amountPerDelta();
    // True while the factor is above 0.
    bool currentDirection() const noexcept { return mFactor > 0.0f; }
    float factor() const noexcept { return mFactor; }
    bool hasStarted() const noexcept { return mStarted; }

    // Runs from the current factor, enabled, with one step at once.
    void Play(bool forward);
    // Turns the running direction round (forward when at 0) and enables the tween.
    void Toggle();
    // Back to the start of the running direction (1 when running backward), delay applying again.
    void ResetToBeginning();
    void Sample(float factor, bool isFinished);

    void SetOnFinished(const UIAction& finishedCallBack) { onFinished = finishedCallBack; }
    void AddOnFinished(const UIAction& finishedCallBack) { onFinished.Add(finishedCallBack); }
    void RemoveOnFinished(const UIAction& finishedCallBack) { onFinished.Remove(finishedCallBack); }

    void EditorPlayForward();
    void EditorPlayReverse();
    // The editor's reset: a tween not yet started takes its current property as both ends.
    void Reset();

    // Copy the property into `from`/`to`, or set the property to `from`/`to`; kinds override.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}

    // The first T of group 0 on `go`, added when there is none, made ready to run forward over `duration`
    // from factor 0 and enabled; null (with an error logged) when none can be added. Keeps `method`,
    // `delay`, `ignoreTimeScale`, `fixedDelta`, `tweenGroup` and `onValueChange`.
    template <class T>
    static T* Begin(KestroEngine::SceneObject* go, float duration);

protected:
    Tweener() { SetFrameHooks(kUpdate); }

    // The eased factor; isFinished on the last sample of a one-shot run.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    // The end of every kind's Begin: a run without a positive duration shows its end and stops at once.
    void CompleteWithoutDuration();

    void Start() override { Advance(); }
    void Update() override { Advance(); }
    void OnDisable() override { mStarted = false; }

private:
    void Advance();
    void Finish();
    void Prepare(float newDuration);
    static void LogAddFailure(const std::string& typeName, const KestroEngine::SceneObject* go);

    static inline KestroEngine::Ref<Tweener> s_current;

    bool mStarted = false;
    float mStartTime = 0.0f;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;
};

template <class T>
T* Tweener::Begin(KestroEngine::SceneObject* go, float duration) {
    static_assert(std::is_base_of_v<Tweener, T>);
    if (!go) {
        LogAddFailure(T::StaticType().name(), nullptr);
        return nullptr;
    }
    T* tween = go->GetComponent<T>();
    if (tween && tween->tweenGroup != 0) {
        tween = nullptr;
        for (T* candidate : go->GetComponents<T>())
            if (candidate->tweenGroup == 0) {
                tween = candidate;
                break;
            }
    }
    if (!tween) {
        try {
            tween = go->AddComponent<T>();
        } catch (const std::exception&) {
            tween = nullptr;
        }
        if (!tween || tween->IsDestroyed()) {
            LogAddFailure(T::StaticType().name(), go);
            return nullptr;
        }
    }
    tween->Prepare(duration);
    return tween;
}
