#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

class Camera;
class RectTransform;

// Screen points and rectangles. A null camera means screen space: the point lies on the plane z = 0 in
// pixels (overlay canvases).
struct RectTransformUtility {
    static Ray ScreenPointToRay(const Camera* cam, const Vector2& screenPoint);
    // False when the ray misses the rectangle's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* cam = nullptr);
    // `padding` shrinks the rectangle: left, bottom, right, top.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* cam, const Vector4& padding);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
};

}  // namespace KestroEngine
