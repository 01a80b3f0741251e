#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {
class Camera;
class RectTransform;
class Transform;
}  // namespace KestroEngine

// Conversions between screen pixels, world points seen through a camera and the canvas units of the
// window layer (screen pixels × scaleFactor), from the bottom-left corner or from the screen centre,
// plus minimap mapping and the bounds of a layout. Rectangles go through the UI camera. Main thread only:
// the rectangle operations share one scratch array of corners.
class ScreenTool {
public:
    // Canvas units per screen pixel; every window's creation sets it from its canvas.
    static float scaleFactor;
    // Bottom-left, top-left, top-right, bottom-right world corners of the last rectangle asked about.
    static std::array<KestroEngine::Vector3, 4> s_tempCorners;

    static float scaleWidth();
    static float scaleHeight();
    // The screen size in canvas units times the UI camera's normalised viewport size.
    static float clipScaleWidth();
    static float clipScaleHeight();

    // The UI camera's viewport, centred, in left-bottom canvas units.
    static KestroEngine::Rect GetClipRect();
    // Left-bottom canvas units; (0, 0) without a camera, (99999, 99999) for a culled point.
    static KestroEngine::Vector2 WorldToScreenPos(const KestroEngine::Vector3& worldPos,
                                                  const KestroEngine::Camera* camera, bool cullBack);
    // The inverse of the scaling above, then the camera's screen-to-world mapping; zero without a camera.
    static KestroEngine::Vector3 ScreenToWorldPos(const KestroEngine::Vector3& screenPos,
                                                  const KestroEngine::Camera* camera);
    // A screen pixel (touch, mouse) in centre canvas units; z is ignored.
    static KestroEngine::Vector2 ToTopUiCenterPosByPoint(const KestroEngine::Vector3& screenPos);

    static KestroEngine::Vector2 ToTopUiCenterPos(const KestroEngine::RectTransform& rt);
    static KestroEngine::Vector2 ToTopUiLeftBottomPos(const KestroEngine::RectTransform& rt, bool relative);
    static KestroEngine::Rect ToTopUiCenterRect(const KestroEngine::RectTransform& rt);
    static KestroEngine::Rect ToTopUiLeftBottomRect(const KestroEngine::RectTransform& rt, bool relative);
    // (x, y, width, height) of the two rectangles above.
    static KestroEngine::Vector4 ToTopUiCenterVec4(const KestroEngine::RectTransform& rt);
    static KestroEngine::Vector4 ToTopUiLeftBottomVec4(const KestroEngine::RectTransform& rt, bool relative);

    // The world's x/z plane onto a map widget: worldCenter is the world point at the map's centre,
    // worldSize the world extent the map shows.
    static KestroEngine::Vector2 ToSmallMapUiPos(const KestroEngine::Vector3& worldPos,
                                                 const KestroEngine::Vector2& worldCenter,
                                                 const KestroEngine::Vector2& worldSize,
                                                 const KestroEngine::RectTransform& mapRt);
    // A rotation by minus the yaw of worldDir about the view axis.
    static KestroEngine::Quaternion ToSmallMapUiDir(const KestroEngine::Quaternion& worldDir);

    // The box in parent's local space around the world corners of every active descendant rectangle
    // (an inactive object is skipped with its subtree; parent itself does not count). Empty bounds at the
    // origin when there is no such rectangle.
    static KestroEngine::Bounds CalculateRelativeRectTransformBounds(const KestroEngine::Transform& parent);
    // The recursive worker: folds the corners below `parent` into min and max, mapped through `toLocal`.
    static void CalculateRelativeRectTransformBounds(const KestroEngine::Transform& parent,
                                                     const KestroEngine::Matrix4x4& toLocal,
                                                     KestroEngine::Vector3& min, KestroEngine::Vector3& max);

    // Tests: the creation value.
    static void Reset();

private:
    // The UI camera's screen points of corners 0 and 2 of rt, written into s_tempCorners first.
    static void ScreenCorners(const KestroEngine::RectTransform& rt, KestroEngine::Vector2& p0,
                              KestroEngine::Vector2& p2);
};
