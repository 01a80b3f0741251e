#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

// Two-finger pinch zoom of a content area. While two fingers are down the scale follows their distance,
// held to an elastic range a little wider than minScale..maxScale; when they lift, the scale eases back
// into minScale..maxScale over TweenSecond of game time.
class PinchZoom : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(PinchZoom)

public:
    PinchZoom();

    // Resized and moved with the scale.
    KestroEngine::Ref<KestroEngine::RectTransform> contentRect;
    // Scaled.
    KestroEngine::Ref<KestroEngine::RectTransform> wrapper;
    // Its size is the content's size at scale 1.
    KestroEngine::Ref<KestroEngine::RectTransform> targetObject;
    float minScale = 0.5f;
    float maxScale = 20.0f;
    float elasticity = 0.2f;
    float scale = 1.0f;
    float TweenSecond = 0.2f;
    bool isPinch = false;
    // The content's position and size at scale 1.
    KestroEngine::Vector3 center;
    KestroEngine::Vector2 defauldCellSize;
    // The elastic limits.
    float minScaleRange = 0.0f;
    float maxScaleRange = 0.0f;
    // The finger distance that corresponds to scale 1.
    float max_distance = 0.0f;

    // Applies the scale to the content's size and position and to the wrapper.
    void UpdateScaling();
    // The value held to the elastic range.
    void SetNewScale(float value);
    // Eases the scale back into minScale..maxScale.
    void StartTweenCoroutine();
    bool returning() const noexcept { return m_return && !m_return->isDone(); }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    KestroEngine::Routine ReturnTo(float limited);
    void StopReturn();

    KestroEngine::Ref<KestroEngine::RoutineState> m_return;
};
