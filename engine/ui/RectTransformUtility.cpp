/*
 * Maps screen points onto a rectangle in stages: a ray from the screen point, its hit on the
 * rectangle's plane, that hit in local space, then the containment test. Each stage passes on a
 * miss as false, and the output point is zero in that case.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, const Vector2& sp) {
    if (cam) return cam->ScreenPointToRay({sp.x, sp.y, 0.0f});
    // Starting at z = -100 and pointing forward, the ray meets a rectangle at z = 0 at distance
    // 100; one placed before the start is missed.
    return Ray({sp.x, sp.y, -100.0f}, Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& sp,
                                                              const Camera* cam, Vector3& world) {
    world = Vector3::zero();
    const Ray ray = ScreenPointToRay(cam, sp);
    const Plane plane(rect.rotation() * Vector3::back(), rect.position());
    float distance = 0.0f;
    // A ray starting on the plane (distance 0) still hits it.
    const float along = Vector3::Dot(ray.direction, plane.normal);
    // The ray runs almost parallel to the plane here, and dividing by this value would give a huge
    // or infinite distance.
    if (Mathf::Abs(along) < 1e-6f) return false;
    // The normal's sign cancels out, so a rectangle is hit from either side. For an overlay
    // rectangle at z = 0 this is -100 / -1 = 100.
    distance = (-Vector3::Dot(ray.origin, plane.normal) - plane.distance) / along;
    if (distance < 0.0f) return false;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& sp,
                                                              const Camera* cam, Vector2& local) {
    local = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
    // Local space removes rotation and scale, so the point compares directly with rect().
    const Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& sp,
                                                        const Camera* cam) {
    return RectangleContainsScreenPoint(rect, sp, cam, Vector4{});
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& sp,
                                                        const Camera* cam, const Vector4& padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
    const Rect r = rect.rect();
    // Edges count as inside on every side, so adjoining rectangles leave no gap.
    return local.x >= r.xMin() + padding.x && local.x <= r.xMax() - padding.z &&
           local.y >= r.yMin() + padding.y && local.y <= r.yMax() - padding.w;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace KestroEngine
