#include "widgets/Tweener.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "widgets/AnimationCurveField.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(Tweener, &Behaviour::StaticType(), [](auto& t) {
    t.Field("method", &Tweener::method)
        .Field("style", &Tweener::style)
        .Field("animationCurve", &Tweener::animationCurve)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("delay", &Tweener::delay)
        .Field("duration", &Tweener::duration)
        .Field("fixedDelta", &Tweener::fixedDelta)
        .Field("tweenGroup", &Tweener::tweenGroup);
})

namespace {

// Restores the outer finishing tween however the callback leaves.
class CurrentScope {
public:
    explicit CurrentScope(Tweener* tween) : m_outer(Tweener::current()) { Tweener::setCurrent(tween); }
    ~CurrentScope() { Tweener::setCurrent(m_outer.get()); }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Ref<Tweener> m_outer;
};

}  // namespace

float Tweener::amountPerDelta() {
    if (duration != mDuration) {
        mDuration = duration;
        // A positive duration too small for its reciprocal saturates instead of becoming infinite.
        float rate = duration > 0.0f ? 1.0f / duration : 1000.0f;
        if (!std::isfinite(rate)) rate = FLT_MAX;
        mAmountPerDelta = Mathf::Sign(mAmountPerDelta) * rate;
    }
    return mAmountPerDelta;
}

void Tweener::Play(bool forward) {
    const float rate = std::fabs(amountPerDelta());
    mAmountPerDelta = forward ? rate : -rate;
    setEnabled(true);
    Advance();
}

void Tweener::Toggle() {
    if (mFactor > 0.0f)
        mAmountPerDelta = -amountPerDelta();
    else
        mAmountPerDelta = std::fabs(amountPerDelta());
    setEnabled(true);
}

void Tweener::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void Tweener::Sample(float factor, bool isFinished) {
    float v = Mathf::Clamp01(factor);
    if (method != EaseTool::EaseType::None)
        v = EaseTool::easeValue(method, 0.0f, 1.0f, v);
    else
        v = animationCurve.Evaluate(animationCurve.Evaluate(v));
    OnUpdate(v, isFinished);
    if (onValueChange && !IsDestroyed()) onValueChange();
}

void Tweener::EditorPlayForward() {
    mStarted = false;
    mFactor = 0.0f;
    Play(true);
}

void Tweener::EditorPlayReverse() {
    mStarted = false;
    mFactor = 1.0f;
    Play(false);
}

void Tweener::Reset() {
    if (mStarted) return;
    SetStartToCurrentValue();
    SetEndToCurrentValue();
}

void Tweener::Advance() {
    float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float clock = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    if (fixedDelta > Mathf::Epsilon) delta = fixedDelta;

    if (!mStarted) {
        mStarted = true;
        mStartTime = clock + delay;
    }
    if (clock < mStartTime) return;

    mFactor += amountPerDelta() * delta;
    if (style == EaseTool::LoopType::pingPong) {
        if (mFactor > 1.0f) {
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0.0f) {
            mFactor = -mFactor - std::floor(-mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    } else if (style == EaseTool::LoopType::loop) {
        // Only the top end wraps: a loop played backward rests at 0.
        if (mFactor > 1.0f) mFactor -= std::floor(mFactor);
    }

    if (style == EaseTool::LoopType::none) {
        // A zero duration jumps to the end of its direction even on a frame that took no time.
        if (duration == 0.0f) mFactor = mAmountPerDelta < 0.0f ? 0.0f : 1.0f;
        if (duration == 0.0f || mFactor > 1.0f || mFactor < 0.0f) {
            Finish();
            return;
        }
    }
    Sample(mFactor, false);
}

void Tweener::Finish() {
    mFactor = Mathf::Clamp01(mFactor);
    Sample(mFactor, true);
    setEnabled(false);
    // A callback that finishes this same tween again does not run itself once more.
    if (current() == this) return;
    CurrentScope scope(this);
    if (onFinished) {
        const UIAction callbacks = onFinished;
        callbacks();
    }
}

void Tweener::Prepare(float newDuration) {
    mStarted = false;
    duration = newDuration;
    mFactor = 0.0f;
    mAmountPerDelta = std::fabs(amountPerDelta());
    style = EaseTool::LoopType::none;
    animationCurve = AnimationCurve::Linear01();
    onFinished.Clear();
    setEnabled(true);
}

void Tweener::CompleteWithoutDuration() {
    if (duration > 0.0f) return;
    Sample(1.0f, true);
    setEnabled(false);
}

void Tweener::LogAddFailure(const std::string& typeName, const SceneObject* go) {
    const std::string target =
        go ? go->name() + " (" + std::string(go->typeName()) + ")" : std::string("null");
    Log::Error("Unable to add " + typeName + " to " + target);
}
