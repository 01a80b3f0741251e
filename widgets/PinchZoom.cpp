#include "widgets/PinchZoom.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

using KestroEngine::Input;
using KestroEngine::Vector2;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(PinchZoom, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("contentRect", &PinchZoom::contentRect);
    t.Field("wrapper", &PinchZoom::wrapper);
    t.Field("targetObject", &PinchZoom::targetObject);
    t.Field("minScale", &PinchZoom::minScale);
    t.Field("maxScale", &PinchZoom::maxScale);
    t.Field("elasticity", &PinchZoom::elasticity);
    t.Field("TweenSecond", &PinchZoom::TweenSecond);
})

namespace {

float FingerDistance() {
    return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

bool Usable(float divisor) {
    return std::fabs(divisor) > FLT_EPSILON;
}

}  // namespace

PinchZoom::PinchZoom() {
    SetFrameHooks(kUpdate);
}

void PinchZoom::OnEnable() {
    ScriptComponent::OnEnable();
    scale = 1.0f;
    // On the first enable too: the unzoomed size and centre are still zero, so the content starts at the
    // origin, where the first frame then takes its centre.
    UpdateScaling();
}

void PinchZoom::Start() {
    ScriptComponent::Start();
    if (contentRect && targetObject) contentRect->setSizeDelta(targetObject->sizeDelta());
    if (contentRect) {
        defauldCellSize = contentRect->sizeDelta();
        if (Usable(scale)) center = contentRect->localPosition() / scale;
    }
    UpdateScaling();
    if (contentRect) contentRect->setAnchoredPosition(contentRect->anchoredPosition() * scale);
    minScaleRange = minScale * (1.0f - elasticity);
    maxScaleRange = maxScale * (1.0f + elasticity);
}

void PinchZoom::UpdateScaling() {
    if (contentRect) {
        contentRect->setSizeDelta(defauldCellSize * scale);
        contentRect->setLocalPosition(center * scale);
    }
    if (wrapper) wrapper->setLocalScale(Vector3(scale, scale, 1.0f));
}

void PinchZoom::SetNewScale(float value) {
    scale = std::clamp(value, std::min(minScaleRange, maxScaleRange), std::max(minScaleRange, maxScaleRange));
}

void PinchZoom::Update() {
    const int touches = Input::touchCount();
    if (isPinch) {
        if (touches < 2) {
            isPinch = false;
            StartTweenCoroutine();
            return;
        }
        const float distance = FingerDistance();
        // Fingers that went down on one spot give no reference yet: the first spread sets it.
        if (!Usable(max_distance)) {
            if (Usable(scale)) max_distance = distance / scale;
            return;
        }
        SetNewScale(distance / max_distance);
        UpdateScaling();
    } else if (touches == 2) {
        // A new pinch takes over from a return still under way.
        StopReturn();
        if (contentRect && Usable(scale)) center = contentRect->localPosition() / scale;
        isPinch = true;
        max_distance = Usable(scale) ? FingerDistance() / scale : 0.0f;
    }
}

void PinchZoom::StartTweenCoroutine() {
    StopReturn();
    const float low = std::min(minScale, maxScale);
    const float high = std::max(minScale, maxScale);
    m_return = StartRoutine(ReturnTo(std::clamp(scale, low, high)));
}

void PinchZoom::StopReturn() {
    if (m_return && !m_return->isDone()) StopRoutine(m_return);
    m_return = nullptr;
}

KestroEngine::Routine PinchZoom::ReturnTo(float limited) {
    if (scale == limited) co_return;
    if (!(TweenSecond > 0.0f)) {
        scale = limited;
        UpdateScaling();
        co_return;
    }
    // Linear in game time, without a snap at the end.
    const float diff = scale - limited;
    float timer = 0.0f;
    while (timer < TweenSecond) {
        const float dt = KestroEngine::Time::deltaTime();
        timer += dt;
        scale -= diff * dt / TweenSecond;
        UpdateScaling();
        co_await KestroEngine::NextFrame{};
    }
}
