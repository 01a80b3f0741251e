/*
 * Plays a keyframed path on the main camera. Play() poses the first moment at once, then each
 * Update() advances the clock and has Apply() find the segment and write position, rotation and
 * field of view. A one-shot path ends in Done(), while Stop() ends it without the callback.
 */
#include "engine/scene/CameraPathAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(CameraPathAnimator, &Behaviour::StaticType(), [](auto& t) {
    t.Field("times", &CameraPathAnimator::times);
    t.Field("positions", &CameraPathAnimator::positions);
    t.Field("eulerAngles", &CameraPathAnimator::eulerAngles);
    t.Field("fieldsOfView", &CameraPathAnimator::fieldsOfView);
    t.Field("inControls", &CameraPathAnimator::inControls);
    t.Field("outControls", &CameraPathAnimator::outControls);
    t.Field("loop", &CameraPathAnimator::loop);
    t.Field("destroyWhenDone", &CameraPathAnimator::destroyWhenDone);
})

CameraPathAnimator::CameraPathAnimator() {
    SetFrameHooks(kUpdate);
}

void CameraPathAnimator::Play() {
    m_playing = true;
    m_time = 0;
    Apply(0);
}

void CameraPathAnimator::Stop() {
    // Without this check, stopping a path that is not playing could still destroy its object.
    if (!m_playing) return;
    m_playing = false;
    if (destroyWhenDone && sceneObject()) KestroEngine::Destroy(sceneObject());
}

void CameraPathAnimator::Update() {
    if (!m_playing) return;
    // Only keys with both a time and a position count, so the shorter list sets the length.
    const size_t n = std::min(times.size(), positions.size());
    const float end = n ? times[n - 1] : 0.0f;
    m_time += Time::deltaTime();
    // Carries the overshoot into the next lap: 4.5 on a 4 second path becomes 0.5. The end > 0
    // test avoids fmod by zero, which gives NaN.
    if (loop && end > 0) m_time = std::fmod(m_time, end);
    Apply(std::min(m_time, end));
    // Runs after Apply(), so the camera already holds the final pose when the callback is called.
    if (!loop && m_time >= end) Done();
}

void CameraPathAnimator::Done() {
    m_playing = false;
    // A copy: the callback may replace or clear it.
    const std::function<void()> callback = finishedCallback;
    if (callback) callback();
    // The object is looked up again because the callback may have changed things.
    if (destroyWhenDone && sceneObject()) KestroEngine::Destroy(sceneObject());
}

// Needs i + 1 < n. At the path's ends the missing neighbour is replaced by the end key itself. For
// keys at x = 0, 6, 12, segment 0 gets the controls 0 + 6/6 = 1 and 6 - 12/6 = 4, so f = 0.5 gives
// 2.625.
Vector3 CameraPathAnimator::PointOn(size_t i, float f) const {
    const size_t n = std::min(times.size(), positions.size());
    const Vector3& p0 = positions[i];
    const Vector3& p1 = positions[i + 1];
    const Vector3& before = positions[i > 0 ? i - 1 : i];
    const Vector3& after = positions[i + 2 < n ? i + 2 : i + 1];
    const Vector3 c0 = i < outControls.size() ? outControls[i] : p0 + (p1 - before) / 6.0f;
    const Vector3 c1 = i + 1 < inControls.size() ? inControls[i + 1] : p1 - (after - p0) / 6.0f;
    const float u = 1.0f - f;
    return p0 * (u * u * u) + c0 * (3.0f * u * u * f) + c1 * (3.0f * u * f * f) + p1 * (f * f * f);
}

void CameraPathAnimator::Apply(float t) const {
    Camera* camera = Camera::main();
    const size_t n = std::min(times.size(), positions.size());
    if (!camera || n == 0) return;
    // Finds the last key at or before t, which needs ascending times. With times 0, 2, 5 and t =
    // 3, i is 1, j is 2 and f is 1/3. Past the last key i equals j, and that key's position is
    // used as it is.
    size_t i = 0;
    while (i + 1 < n && times[i + 1] <= t) ++i;
    const size_t j = std::min(i + 1, n - 1);
    const float span = times[j] - times[i];
    const float f = span > 0 ? std::clamp((t - times[i]) / span, 0.0f, 1.0f) : 0.0f;
    Transform& target = camera->sceneObject()->transform();
    target.setPosition(i == j ? positions[i] : PointOn(i, f));
    // A list that does not cover all n keys is ignored, leaving the camera's rotation alone.
    if (eulerAngles.size() >= n) {
        const Quaternion a = Quaternion::Euler(eulerAngles[i].x, eulerAngles[i].y, eulerAngles[i].z);
        const Quaternion b = Quaternion::Euler(eulerAngles[j].x, eulerAngles[j].y, eulerAngles[j].z);
        target.setRotation(Quaternion::Slerp(a, b, f));
    }
    if (fieldsOfView.size() >= n) {
        const float fov = fieldsOfView[i] + (fieldsOfView[j] - fieldsOfView[i]) * f;
        if (fov > 0) camera->setFieldOfView(fov);
    }
}

}  // namespace KestroEngine
