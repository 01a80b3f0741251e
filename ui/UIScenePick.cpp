/*
 * Turns presses, releases, clicks and drags into scene picks and hands each result to the matching
 * static callback. All four handlers go through Pick, which tries a physics ray first, except for
 * drags, and falls back to the navigation mesh. A press or drag also stores its event and starts a
 * countdown, from which Update repeats the drag pick until a release or click ends it.
 */
#include "ui/UIScenePick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/NavMeshHit.h"
#include "scene/NavMeshTool.h"

using KestroEngine::Ray;
using KestroEngine::RaycastHit;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(UIScenePick, &UIBase::StaticType(), [](auto&) {})

namespace {

constexpr float kPastThePlayer = 0.1f;
constexpr float kNavMeshStep = 0.1f;

}  // namespace

UIScenePick::UIScenePick() = default;

void UIScenePick::ResetInput() {
    pickMaxDis = 100;
    pickLayerMask = 256;
    pickNavMeshMaxDis = 30;
    pickNavAreaMask = 17;
    pickNavDragGap = 0.1f;
    pickDownDragGap = 0.5f;
    callbackDown = {};
    callbackUp = {};
    callbackClick = {};
    callbackDrag = {};
}

bool UIScenePick::RaycastIgnorePlayer(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!KestroEngine::Physics::Raycast(ray, hit, maxDistance, layerMask)) return false;
    KestroEngine::SceneObject* object = hit.collider ? hit.collider->sceneObject() : nullptr;
    if (!object || !object->CompareTag("Player")) return true;
    // Starting just beyond the hit point keeps the second ray from meeting the same surface again.
    // There is no third cast, so a second hit is returned whatever its tag. If this cast misses,
    // the result is false although the player was hit.
    const Ray past(hit.point + ray.direction * kPastThePlayer, ray.direction);
    return KestroEngine::Physics::Raycast(past, hit, maxDistance, layerMask);
}

// The callback runs exactly once on each path. A null object with a zero position means that there
// was no main camera or that nothing was found, while a null object with another position is a
// navigation-mesh point.
void UIScenePick::Pick(const PickCallBack& callback, const KestroEngine::PointerEventData& data,
                       PickKind kind) {
    const KestroEngine::Vector2 delta = data.delta;
    KestroEngine::Camera* camera = KestroEngine::Camera::main();
    if (!camera) {
        callback(nullptr, Vector3::zero(), delta);
        return;
    }
    const Ray ray = camera->ScreenPointToRay({data.position.x, data.position.y, 0});
    if (kind != PickKind::Drag) {
        RaycastHit hit;
        if (RaycastIgnorePlayer(ray, hit, pickMaxDis, pickLayerMask)) {
            // Only a press reports where it hit; a release or click names the object alone.
            callback(hit.collider->sceneObject(), kind == PickKind::Down ? hit.point : Vector3::zero(),
                     delta);
            return;
        }
    }
    const KestroEngine::NavMeshHit navHit = NavMeshTool::Raycast(
        ray.origin, ray.origin + ray.direction * pickNavMeshMaxDis, pickNavAreaMask, kNavMeshStep);
    callback(nullptr, navHit.hit ? navHit.position : Vector3::zero(), delta);
}

void UIScenePick::OnPointerDown(KestroEngine::PointerEventData& data) {
    m_isDraging = true;
    // The first repeat waits for the longer press gap, 0.5 by default, so a short tap ends before
    // any drag pick. The state is set even without a down callback, because the repeats serve
    // callbackDrag.
    m_nextDragDelay = pickDownDragGap;
    m_lastPointEventData = data;
    if (callbackDown) Pick(callbackDown, data, PickKind::Down);
}

void UIScenePick::OnPointerUp(KestroEngine::PointerEventData& data) {
    m_isDraging = false;
    if (callbackUp) Pick(callbackUp, data, PickKind::UpOrClick);
}

void UIScenePick::OnPointerClick(KestroEngine::PointerEventData& data) {
    m_isDraging = false;
    if (callbackClick) Pick(callbackClick, data, PickKind::UpOrClick);
}

void UIScenePick::OnDrag(KestroEngine::PointerEventData& data) {
    m_isDraging = true;
    // Real drag events and repeats from Update both restart the gap, so repeats fill in only while
    // the pointer rests.
    m_nextDragDelay = pickNavDragGap;
    m_lastPointEventData = data;
    if (callbackDrag) Pick(callbackDrag, data, PickKind::Drag);
}

void UIScenePick::OnEnable() {
    UIBase::OnEnable();
    // Drops a hold left over from before the window was disabled, so it does not resume picking
    // without a new press.
    m_isDraging = false;
}

void UIScenePick::Update() {
    UIBase::Update();
    if (!m_isDraging) return;
    m_nextDragDelay -= KestroEngine::Time::unscaledDeltaTime();
    // The gap restarts in full and any overshoot is lost. With a gap of 0.1 and frames of 0.03
    // seconds, the delay is still 0.01 after three frames and the pick comes on the fourth, after
    // 0.12 seconds.
    if (m_nextDragDelay <= 0) {
        // A copy: the drag handler stores the data it is given.
        KestroEngine::PointerEventData last = m_lastPointEventData;
        OnDrag(last);
    }
}
