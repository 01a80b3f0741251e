/*
 * Converts pixels and world points to canvas units and back by way of the shared scaleFactor. The
 * rectangle functions start in ScreenCorners, which projects two opposite corners through the UI
 * camera into pixels; their callers then shift the origin, scale, and in relative mode divide by
 * the scaled screen size. The minimap mapping uses neither the camera nor scaleFactor. The bounds
 * calculation stays in world corners, mapped into the parent's local space.
 */
#include "ui/ScreenTool.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/UIManager.h"

using namespace KestroEngine;

float ScreenTool::scaleFactor = 1.0f;
std::array<Vector3, 4> ScreenTool::s_tempCorners{};

namespace {

constexpr float kCulled = 99999.0f;

Vector2 HalfScreen() {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

// A zero screen size in canvas units has no relative position; 0 rather than a division by zero.
float Relative(float value, float extent) {
    return std::fabs(extent) > FLT_MIN ? value / extent : 0.0f;
}

// Without a UI camera the viewport is the whole screen, so the clip sizes equal the scaled sizes.
const Rect& UiViewport() {
    static const Rect full{0.0f, 0.0f, 1.0f, 1.0f};
    const Camera* camera = UIManager::uiCamera();
    return camera ? camera->rect() : full;
}

}  // namespace

float ScreenTool::scaleWidth() {
    return static_cast<float>(Screen::width()) * scaleFactor;
}
float ScreenTool::scaleHeight() {
    return static_cast<float>(Screen::height()) * scaleFactor;
}
float ScreenTool::clipScaleWidth() {
    return scaleWidth() * UiViewport().width;
}
float ScreenTool::clipScaleHeight() {
    return scaleHeight() * UiViewport().height;
}

Rect ScreenTool::GetClipRect() {
    const float w = clipScaleWidth(), h = clipScaleHeight();
    // Half of the leftover goes on each side: a scaled width of 1280 and a viewport width of 0.75
    // give w = 960 and x = 160. The viewport's own x and y are not read.
    return {(scaleWidth() - w) * 0.5f, (scaleHeight() - h) * 0.5f, w, h};
}

Vector2 ScreenTool::WorldToScreenPos(const Vector3& worldPos, const Camera* camera, bool cullBack) {
    if (!camera || camera->IsDestroyed() || !camera->transform()) return Vector2::zero();
    const Vector3 eye = camera->transform()->position();
    const Vector3 ahead = eye + camera->transform()->forward() * 0.01f;
    // A point counts as in front when it is nearer to a spot 0.01 ahead of the eye than to the eye
    // itself. Only cullBack uses the answer; without it a point behind the camera is still
    // projected.
    const bool inFront = Vector3::Distance(worldPos, ahead) < Vector3::Distance(worldPos, eye);
    if (cullBack && !inFront) return {kCulled, kCulled};
    const Vector3 screen = camera->WorldToScreenPoint(worldPos);
    return {screen.x * scaleFactor, screen.y * scaleFactor};
}

Vector3 ScreenTool::ScreenToWorldPos(const Vector3& screenPos, const Camera* camera) {
    if (!camera || camera->IsDestroyed() || !camera->transform()) return Vector3::zero();
    // A script may set the factor to 0; the point is then taken as pixels.
    const float factor = std::fabs(scaleFactor) > FLT_MIN ? scaleFactor : 1.0f;
    // z goes to the camera unscaled, since WorldToScreenPos scales only x and y.
    return camera->ScreenToWorldPoint({screenPos.x / factor, screenPos.y / factor, screenPos.z});
}

Vector2 ScreenTool::ToTopUiCenterPosByPoint(const Vector3& screenPos) {
    const Vector2 half = HalfScreen();
    return {(screenPos.x - half.x) * scaleFactor, (screenPos.y - half.y) * scaleFactor};
}

void ScreenTool::ScreenCorners(const RectTransform& rt, Vector2& p0, Vector2& p2) {
    s_tempCorners = rt.GetWorldCorners();
    const Camera* camera = UIManager::uiCamera();
    p0 = RectTransformUtility::WorldToScreenPoint(camera, s_tempCorners[0]);
    p2 = RectTransformUtility::WorldToScreenPoint(camera, s_tempCorners[2]);
}

Vector2 ScreenTool::ToTopUiCenterPos(const RectTransform& rt) {
    Vector2 p0, p2;
    ScreenCorners(rt, p0, p2);
    // The midpoint of opposite corners: (100, 100) and (300, 200) give (200, 150), which on a 1280
    // × 720 screen at factor 1 becomes (-440, -210).
    const Vector2 mid = (p0 + p2) * 0.5f;
    const Vector2 half = HalfScreen();
    return {(mid.x - half.x) * scaleFactor, (mid.y - half.y) * scaleFactor};
}

Vector2 ScreenTool::ToTopUiLeftBottomPos(const RectTransform& rt, bool relative) {
    Vector2 p0, p2;
    ScreenCorners(rt, p0, p2);
    const Vector2 mid = (p0 + p2) * 0.5f;
    Vector2 pos{mid.x * scaleFactor, mid.y * scaleFactor};
    if (relative) pos = {Relative(pos.x, scaleWidth()), Relative(pos.y, scaleHeight())};
    return pos;
}

Rect ScreenTool::ToTopUiCenterRect(const RectTransform& rt) {
    Vector2 p0, p2;
    ScreenCorners(rt, p0, p2);
    const Vector2 half = HalfScreen();
    // The projected corners can come out in either order, for instance for a flipped rectangle.
    // Sorting them per axis keeps width and height from going negative under a positive factor.
    const Vector2 min{(std::min(p0.x, p2.x) - half.x) * scaleFactor,
                      (std::min(p0.y, p2.y) - half.y) * scaleFactor};
    const Vector2 max{(std::max(p0.x, p2.x) - half.x) * scaleFactor,
                      (std::max(p0.y, p2.y) - half.y) * scaleFactor};
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect ScreenTool::ToTopUiLeftBottomRect(const RectTransform& rt, bool relative) {
    Vector2 p0, p2;
    ScreenCorners(rt, p0, p2);
    Vector2 min{std::min(p0.x, p2.x) * scaleFactor, std::min(p0.y, p2.y) * scaleFactor};
    Vector2 max{std::max(p0.x, p2.x) * scaleFactor, std::max(p0.y, p2.y) * scaleFactor};
    if (relative) {
        const float w = scaleWidth(), h = scaleHeight();
        // Both corners are divided before the subtraction below, so width and height become
        // fractions of the screen too.
        min = {Relative(min.x, w), Relative(min.y, h)};
        max = {Relative(max.x, w), Relative(max.y, h)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector4 ScreenTool::ToTopUiCenterVec4(const RectTransform& rt) {
    const Rect r = ToTopUiCenterRect(rt);
    return {r.x, r.y, r.width, r.height};
}

Vector4 ScreenTool::ToTopUiLeftBottomVec4(const RectTransform& rt, bool relative) {
    const Rect r = ToTopUiLeftBottomRect(rt, relative);
    return {r.x, r.y, r.width, r.height};
}

Vector2 ScreenTool::ToSmallMapUiPos(const Vector3& worldPos, const Vector2& worldCenter,
                                    const Vector2& worldSize, const RectTransform& mapRt) {
    const Vector2 size = mapRt.sizeDelta();
    // Relative gives map units per world unit: a map 200 wide over 1000 world units gives 0.2, so
    // a point 100 from the centre lands at 20. The y of worldCenter and worldSize pairs with world
    // z. A zero world size puts that axis at 0.
    return {(worldPos.x - worldCenter.x) * Relative(size.x, worldSize.x),
            (worldPos.z - worldCenter.y) * Relative(size.y, worldSize.y)};
}

Quaternion ScreenTool::ToSmallMapUiDir(const Quaternion& worldDir) {
    return Quaternion::Euler(0.0f, 0.0f, -worldDir.eulerAngles().y);
}

Bounds ScreenTool::CalculateRelativeRectTransformBounds(const Transform& parent) {
    if (parent.childCount() == 0) return Bounds();
    constexpr float M = std::numeric_limits<float>::max();
    Vector3 min{M, M, M};
    Vector3 max{-M, -M, -M};
    // One matrix, taken from the top parent, serves every depth, so all corners land in the same
    // space.
    CalculateRelativeRectTransformBounds(parent, parent.worldToLocalMatrix(), min, max);
    // Nothing folded in (every child inactive or without a rectangle): the box spanning the two start
    // values, -M..M about the origin. Grown in single precision it would overflow into NaN.
    if (min.x > max.x) {
        Bounds spanning;
        spanning.extents = {M, M, M};
        return spanning;
    }
    Bounds bounds(min, Vector3::zero());
    bounds.Encapsulate(max);
    return bounds;
}

void ScreenTool::CalculateRelativeRectTransformBounds(const Transform& parent, const Matrix4x4& toLocal,
                                                      Vector3& min, Vector3& max) {
    for (int i = 0; i < parent.childCount(); ++i) {
        const Transform* child = parent.GetChild(i);
        if (!child || !child->sceneObject() || !child->sceneObject()->activeSelf()) continue;
        // The recursion overwrites s_tempCorners, so this rectangle's own corners are fetched only
        // after it returns.
        CalculateRelativeRectTransformBounds(*child, toLocal, min, max);
        const auto* rect = dynamic_cast<const RectTransform*>(child);
        // A plain Transform adds no corners, but its descendants are already folded in.
        if (!rect) continue;
        s_tempCorners = rect->GetWorldCorners();
        for (const Vector3& corner : s_tempCorners) {
            const Vector3 local = toLocal.MultiplyPoint3x4(corner);
            min = Vector3::Min(min, local);
            max = Vector3::Max(max, local);
        }
    }
}

void ScreenTool::Reset() {
    scaleFactor = 1.0f;
    s_tempCorners = {};
}
