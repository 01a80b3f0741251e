/*
 * Works out where a scrolled content goes next and keeps no state between calls. The view and
 * content boxes are measured in view space, and AdjustBounds can widen a small content box before
 * the offset and position functions read it. StepAxis and DragVelocity carry motion from frame to
 * frame through a velocity that the caller holds.
 */
#include "engine/ui/ScrollMotion.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

Bounds ScrollMotion::GetViewBounds(const RectTransform& view) {
    const Rect r = view.rect();
    return Bounds({r.center().x, r.center().y, 0}, {r.width, r.height, 0});
}

Bounds ScrollMotion::GetContentBounds(const RectTransform& view, const RectTransform* content) {
    if (!content) return Bounds();
    const auto corners = content->GetWorldCorners();
    const Matrix4x4 toView = view.worldToLocalMatrix();
    // The infinite start values let the first corner replace both. Taking min and max over the
    // corners keeps the box right even when the content is rotated or scaled against the view.
    Vector3 mn = Vector3::positiveInfinity(), mx = Vector3::negativeInfinity();
    for (const Vector3& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    Bounds b(mn, Vector3::zero());
    b.Encapsulate(mx);
    return b;
}

void ScrollMotion::AdjustBounds(const Bounds& viewBounds, const Vector2& pivot, Vector3& size, Vector3& pos) {
    const Vector3 excess = viewBounds.size() - size;
    if (excess.x > 0) {
        // The box grows away from the pivot. With a view of 100, a content from 0 to 60 and pivot
        // 0, the centre moves from 30 to 50, so the box spans 0 to 100.
        pos.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.size().x;
    }
    if (excess.y > 0) {
        pos.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.size().y;
    }
}

Vector2 ScrollMotion::CalculateOffset(const Bounds& view, const Bounds& content, bool horizontal,
                                      bool vertical, MovementType type, const Vector2& delta,
                                      float tolerance) {
    Vector2 offset;
    if (type == MovementType::Unrestricted) return offset;
    Vector2 mn{content.min().x, content.min().y}, mx{content.max().x, content.max().y};
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = view.max().x - mx.x;
        const float minOffset = view.min().x - mn.x;
        // With a view from 0 to 100 and a content from 10 to 210, minOffset is -10 and pulls the
        // content left.
        if (minOffset < -tolerance)
            offset.x = minOffset;
        else if (maxOffset > tolerance)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = view.max().y - mx.y;
        const float minOffset = view.min().y - mn.y;
        if (maxOffset > tolerance)
            offset.y = maxOffset;
        else if (minOffset < -tolerance)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollMotion::RubberDelta(float over, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // The result nears viewSize as the pull grows: 100 past the edge of a view of 100 shows as
    // about 35.5.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

float ScrollMotion::StepAxis(float position, float offset, float& velocity, MovementType type,
                             float elasticity, bool inertia, float decelerationRate, float dt) {
    if (type == MovementType::Elastic && offset != 0) {
        float speed = velocity;
        const float p =
            Mathf::SmoothDamp(position, position + offset, speed, elasticity, Mathf::Infinity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity = speed;
        return p;
    }
    if (inertia) {
        // The rate is the share of velocity kept per second, so raising it to dt makes the decay
        // independent of frame length; 0.135 leaves 13.5% after one second.
        velocity *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity) < 1) velocity = 0;
        return position + velocity * dt;
    }
    velocity = 0;
    return position;
}

Vector2 ScrollMotion::DragVelocity(const Vector2& velocity, const Vector2& moved, float dt) {
    if (!(dt > 0)) return velocity;
    return Vector2::Lerp(velocity, moved / dt, dt * 10);
}

float ScrollMotion::NormalizedPosition(const Bounds& view, const Bounds& content, int axis) {
    const float contentSize = content.size()[axis], viewSize = view.size()[axis];
    const float contentMin = content.min()[axis], viewMin = view.min()[axis];
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    // A view from 0 to 100 over a content from -50 to 250 gives 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollMotion::ContentPositionFor(float value, const Bounds& view, const Bounds& content, float local,
                                       int axis) {
    const float hidden = content.size()[axis] - view.size()[axis];
    // Inverts NormalizedPosition: in that same example 0.25 of the hidden 200 puts the content's
    // minimum at -50.
    const float contentMinTarget = view.min()[axis] - value * hidden;
    return local + contentMinTarget - content.min()[axis];
}

}  // namespace KestroEngine
