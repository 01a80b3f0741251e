/*
 * Converts points between world, viewport and screen space, builds the camera's matrices, and
 * keeps the list of enabled cameras. The viewport is the meeting point of the conversions:
 * pixelRect() ties it to screen pixels, while the transform and lens settings tie it to the world.
 * Results are computed afresh on each call, so a changed setting or target counts at once.
 * OnEnable and OnDisable maintain the list that main(), allCameras() and the frame's render pass
 * read.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/scene/CameraRendering.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Camera, &Behaviour::StaticType(), [](auto& t) {
    t.Property("orthographic", &Camera::orthographic, &Camera::setOrthographic);
    t.Property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize);
    t.Property("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView);
    t.Property("nearClipPlane", &Camera::nearClipPlane, &Camera::setNearClipPlane);
    t.Property("farClipPlane", &Camera::farClipPlane, &Camera::setFarClipPlane);
    t.Property("depth", &Camera::depth, &Camera::setDepth);
    t.Property("cullingMask", &Camera::cullingMask, &Camera::setCullingMask);
    t.Property("clearFlags", &Camera::clearFlags, &Camera::setClearFlags);
    t.Property("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor);
    t.Property("rect", &Camera::rect, &Camera::setRect);
    // The accessors use raw pointers, so these lambdas convert to and from the Ref that the
    // property exchanges.
    t.Property(
        "targetTexture", [](const Camera& c) { return Ref<RenderTexture>(c.targetTexture()); },
        [](Camera& c, const Ref<RenderTexture>& texture) { c.setTargetTexture(texture.get()); });
    t.Property("depthTextureMode", &Camera::depthTextureMode, &Camera::setDepthTextureMode);
    t.Property("renderingPath", &Camera::renderingPath, &Camera::setRenderingPath);
    t.Property("allowHDR", &Camera::allowHDR, &Camera::setAllowHDR);
    t.Property("useOcclusionCulling", &Camera::useOcclusionCulling, &Camera::setUseOcclusionCulling);
})

namespace {
// The entries are raw pointers that keep no camera alive, so a camera must leave through OnDisable
// before it goes away.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// Keeps divisions finite for points on the camera plane.
float NonZero(float v) {
    // The sign survives, so a point just behind the camera still counts as behind; exactly 0
    // becomes +1e-7.
    return std::fabs(v) < 1e-7f ? (v < 0 ? -1e-7f : 1e-7f) : v;
}
}  // namespace

Camera::Camera() = default;

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->sceneObject() && c->sceneObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while iterating over it
// invalidates the iteration. RenderCamerasOfFrame copies it first for that reason.
const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

void Camera::OnEnable() {
    auto& list = Enabled();
    // The search keeps a camera from being listed, and so rendered, twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    InstallCameraRendering();
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

// Scales the normalised rectangle by the target's size, or the screen's without a target: {0.5, 0,
// 0.5, 1} on 800x600 gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
    const RenderTexture* target = targetTexture();
    const float w = static_cast<float>(target ? target->width() : Screen::width());
    const float h = static_cast<float>(target ? target->height() : Screen::height());
    return {m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // Uses the unrounded size; the fallback keeps a zero height from reaching the division.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

// The inverse puts a point 5 units ahead at z = 5, and the flip makes that -5.
// WorldToViewportPoint skips the flip and keeps +Z as forward, so the two z values have opposite
// signs.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4x4 world =
        t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
    // Camera space looks down -Z.
    return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (m_orthographic) {
        // The orthographic size is half the view's height: size 5 at aspect 2 spans -10..10 by
        // -5..5.
        const float h = m_orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, m_near, m_far);
    }
    return Matrix4x4::Perspective(m_fieldOfView, aspect(), m_near, m_far);
}

// Divides the camera-local point by the view's half extents at its depth. With a 90 degree field
// of view and depth 10 the half height is 10, so a local y of 5 gives 0.75. Behind the camera the
// half extents turn negative and mirror x and y, so callers must check the sign of z.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    Vector3 local = world;
    if (t) local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfH, halfW;
    if (m_orthographic) {
        halfH = m_orthographicSize;
        halfW = halfH * aspect();
    } else {
        const float z = NonZero(local.z);
        halfH = z * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
        halfW = halfH * aspect();
    }
    return {(local.x / NonZero(halfW)) * 0.5f + 0.5f, (local.y / NonZero(halfH)) * 0.5f + 0.5f, local.z};
}

// Undoes the last step of WorldToViewportPoint: y 0.75 at depth 10 and 90 degrees gives (1.5 - 1)
// * 10 = 5. In perspective, z = 0 collapses every viewport point onto the camera's position.
Vector3 Camera::ViewportToLocal(const Vector3& v) const {
    float halfH;
    if (m_orthographic)
        halfH = m_orthographicSize;
    else
        halfH = v.z * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfW = halfH * aspect();
    return {(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector3 local = ViewportToLocal(viewport);
    const Transform* t = transform();
    return t ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    // An empty rectangle yields 0 on that axis instead of dividing by zero.
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform* t = transform();
    const Vector3 forward = t ? t->forward() : Vector3::forward();
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, m_near});
    // Orthographic rays are parallel; only their start moves with the viewport point.
    if (m_orthographic) return Ray(onNear, forward);
    const Vector3 origin = t ? t->position() : Vector3::zero();
    // With a zero near plane the near point is the camera position: aim through a farther point.
    const Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, std::max(m_near, 1.0f)});
    return Ray(onNear, through - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace KestroEngine
