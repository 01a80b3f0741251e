/*
 * Turns pointer presses into a scale tween and a click. A press tweens the target to `down`; a
 * release tweens it back to the recorded rest scale, then decides whether to play the sound and
 * raise onClick. Each tween starts from the current scale, so a quick release turns round from
 * wherever the press had got to.
 */
#include "widgets/ButtonScale.h"

#include <cfloat>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "ui/ScreenTool.h"
#include "ui/UIPlaySound.h"

using KestroEngine::Ref;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(ButtonScale, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("tweenTarget", &ButtonScale::tweenTarget);
    t.Field("down", &ButtonScale::down);
    t.Field("duration", &ButtonScale::duration);
    t.Field("method", &ButtonScale::method);
    t.Field("m_audioClip", &ButtonScale::m_audioClip);
})

ButtonScale::ButtonScale() {
    SetFrameHooks(0);
}

// Scale calls this before it starts a tween, so the rest scale is read from the untouched target
// and not from a pressed one.
KestroEngine::RectTransform* ButtonScale::Target() {
    if (!tweenTarget) {
        tweenTarget = Ref(dynamic_cast<KestroEngine::RectTransform*>(transform()));
        mRecorded = false;
    }
    if (tweenTarget && !mRecorded) {
        mOirScale = tweenTarget->localScale();
        mRecorded = true;
    }
    return tweenTarget.get();
}

void ButtonScale::Start() {
    ScriptComponent::Start();
    Target();
}

void ButtonScale::Scale(const Vector3& to) {
    KestroEngine::RectTransform* target = Target();
    if (!target || !target->sceneObject()) return;
    // A target already at `to` still gets a new tween while an old one runs, because the old one
    // would carry it away.
    const bool running = mTween && mTween->enabled();
    if (target->localScale() == to && !running) return;
    mTween = Ref(TweenScale::Begin(target->sceneObject(), target->localScale(), to, duration, 0.0f));
    if (mTween) mTween->method = method;
}

void ButtonScale::OnPointerDown(KestroEngine::PointerEventData&) {
    Scale(down);
    mAlreadyDown = true;
}

void ButtonScale::OnPointerUp(KestroEngine::PointerEventData& eventData) {
    Scale(mOirScale);
    // No click without a press before it, without a handler, or when the pointer was dragging.
    if (!mAlreadyDown || !onClick || eventData.dragging) {
        mAlreadyDown = false;
        return;
    }
    mAlreadyDown = false;
    KestroEngine::RectTransform* target = Target();
    if (!target) return;
    // Judged at the unpressed size: the same x ratio for both sides, about the centre.
    KestroEngine::Rect area = ScreenTool::ToTopUiLeftBottomRect(*target, false);
    const float current = target->localScale().x;
    if (std::fabs(current) > FLT_MIN) {
        // With a rest scale of 1 and a current one of 0.85 the ratio is about 1.18, so an 85 wide
        // area is tested as 100.
        const float ratio = mOirScale.x / current;
        const KestroEngine::Vector2 centre = area.center();
        area.width *= ratio;
        area.height *= ratio;
        area.x = centre.x - area.width * 0.5f;
        area.y = centre.y - area.height * 0.5f;
    }
    if (!area.Contains(eventData.position * ScreenTool::scaleFactor)) return;
    if (m_audioClip) UIPlaySound::Play(m_audioClip);
    onClick(sceneObject());
}

void ButtonScale::OnDisable() {
    ScriptComponent::OnDisable();
    if (KestroEngine::RectTransform* target = Target()) target->setLocalScale(mOirScale);
    // A tween left running would overwrite the scale just restored.
    if (mTween) mTween->setEnabled(false);
    mAlreadyDown = false;
}
