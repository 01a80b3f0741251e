#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace KestroEngine {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// The movement math of a scroll view, apart from any one component, so lists that manage their own cells
// (loop lists) move exactly like the engine's scroll view. Boxes are in the view rectangle's local space.
struct ScrollMotion {
    // The box of the content's rectangle in the view's space; an empty box without content.
    static Bounds GetContentBounds(const RectTransform& view, const RectTransform* content);
    static Bounds GetViewBounds(const RectTransform& view);
    // A content shorter than the view counts as filling it, placed by its pivot.
    static void AdjustBounds(const Bounds& viewBounds, const Vector2& contentPivot, Vector3& contentSize,
                             Vector3& contentPos);
    // The shift that brings the content, moved by `delta`, back inside the view (zero when unrestricted or
    // within `tolerance`).
    static Vector2 CalculateOffset(const Bounds& viewBounds, const Bounds& contentBounds, bool horizontal,
                                   bool vertical, MovementType movementType, const Vector2& delta,
                                   float tolerance = 0.001f);
    // How far a drag `overStretching` past an edge shows, for a view of `viewSize` (0 for an empty view).
    static float RubberDelta(float overStretching, float viewSize);
    // One step of release motion on one axis: an elastic spring back when `offset` is not zero, else inertia.
    // Returns the new coordinate and updates `velocity`.
    static float StepAxis(float position, float offset, float& velocity, MovementType movementType,
                          float elasticity, bool inertia, float decelerationRate, float deltaTime);
    // The velocity a drag leaves, blended towards the latest movement per second.
    static Vector2 DragVelocity(const Vector2& velocity, const Vector2& moved, float deltaTime);
    // 0 at the content's start (left or bottom), 1 at its end; for a content no larger than the view, 1
    // when the content starts before the view, else 0.
    static float NormalizedPosition(const Bounds& viewBounds, const Bounds& contentBounds, int axis);
    // The content local coordinate on `axis` that shows the normalized position `value`.
    static float ContentPositionFor(float value, const Bounds& viewBounds, const Bounds& contentBounds,
                                    float contentLocalPosition, int axis);
};

}  // namespace KestroEngine
