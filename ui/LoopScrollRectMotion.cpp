// The scrolling half of LoopScrollRect: boxes, drags, the wheel, release motion, normalized positions and
// the scroll bars. Every box update with item updates first lets the cells follow the content.

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/LoopScrollRect.h"

using KestroEngine::Bounds;
using KestroEngine::Mathf;
using KestroEngine::PointerEventData;
using KestroEngine::RectTransform;
using KestroEngine::SceneObject;
using KestroEngine::ScrollMotion;
using KestroEngine::Vector2;
using KestroEngine::Vector3;

namespace {

// Only the left button starts, moves or ends a drag.
bool IsPrimary(const PointerEventData& e) {
    return e.button == PointerEventData::InputButton::Left;
}

}  // namespace

// The content's box in the view's local space, so that it can be compared directly with
// m_ViewBounds. All corners are converted and their extremes taken, which also covers content that
// is rotated or scaled against the view.
Bounds LoopScrollRect::GetBounds() {
    RectTransform* c = content();
    RectTransform* view = viewRect();
    if (!c || !view) return Bounds();
    m_Corners = c->GetWorldCorners();
    const auto toView = view->worldToLocalMatrix();
    Vector3 mn = Vector3::positiveInfinity(), mx = Vector3::negativeInfinity();
    for (const Vector3& corner : m_Corners) {
        const Vector3 p = toView.MultiplyPoint3x4(corner);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    // Starts as a point at the minimum corner and grows to the maximum. A default box around the
    // origin would wrongly include the origin.
    Bounds b(mn, Vector3::zero());
    b.Encapsulate(mx);
    return b;
}

// Refreshes both boxes and, if asked, lets cells be added or removed first. This can move the
// content through ShiftContent, so callers read its position after this call, not before.
void LoopScrollRect::UpdateBounds(bool updateItems) {
    RectTransform* view = viewRect();
    if (!view) return;
    m_ViewBounds = ScrollMotion::GetViewBounds(*view);
    m_ContentBounds = GetBounds();
    RectTransform* c = content();
    if (!c) return;
    if (updateItems && UpdateItems(m_ViewBounds, m_ContentBounds)) {
        // New cells get their places in a layout pass. Without forcing it here, the second
        // measurement would still see the old content size.
        KestroEngine::Canvas::ForceUpdateCanvases();
        m_ContentBounds = GetBounds();
    }
    // Adjusted last, because UpdateItems has to compare the measured edges of the cells with the
    // view.
    Vector3 size = m_ContentBounds.size(), pos = m_ContentBounds.center;
    ScrollMotion::AdjustBounds(m_ViewBounds, c->pivot(), size, pos);
    m_ContentBounds.setSize(size);
    m_ContentBounds.center = pos;
}

// How far the content has to move to be back within its limits after a move by delta; zero means
// no correction. The stored constraint count is used because the method is const, and the lower
// limit of 1 covers a count not read yet.
Vector2 LoopScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset = ScrollMotion::CalculateOffset(m_ViewBounds, m_ContentBounds, m_Horizontal, m_Vertical,
                                                   m_MovementType, delta);
    // The content holds only the cells shown: where a line of items lies beyond its edge, that edge is no
    // end of the list, and the next box update brings their cells in. A grid that does not start on a line
    // boundary has no whole line before its first cell, so its start edge holds.
    const bool moreBefore = m_ItemsCount < 0 || itemTypeStart >= std::max(1, m_ContentConstraintCount);
    const bool moreAfter = m_ItemsCount < 0 || itemTypeEnd < m_ItemsCount;
    if (m_Horizontal) {
        if ((offset.x < 0 && moreBefore) || (offset.x > 0 && moreAfter)) offset.x = 0;
    } else {
        // Example: a vertical list shows items 4 to 9 of 20 and its top edge has dropped below the
        // view's top. The positive offset is cleared, as items 0 to 3 can still be placed above.
        if ((offset.y > 0 && moreBefore) || (offset.y < 0 && moreAfter)) offset.y = 0;
    }
    return offset;
}

// Moves the content on the enabled axes only. The box update follows a real change of position, so
// the cells catch up at once.
void LoopScrollRect::SetContentAnchoredPosition(const Vector2& position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 p = position;
    const Vector2 current = c->anchoredPosition();
    if (!m_Horizontal) p.x = current.x;
    if (!m_Vertical) p.y = current.y;
    if (!(p == current)) {
        c->setAnchoredPosition(p);
        UpdateBounds(true);
    }
}

void LoopScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    // Pressing the pointer stops a list that is still gliding, even if no drag follows.
    m_Velocity = Vector2::zero();
}

void LoopScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsPrimary(e) || !IsActive()) return;
    // Comes before the content position is stored, since adding or removing cells may shift the
    // content.
    UpdateBounds(true);
    m_PointerStartLocalCursor = Vector2::zero();
    if (!KestroEngine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *viewRect(), e.position, e.pressEventCamera(), m_PointerStartLocalCursor))
        m_PointerStartLocalCursor = Vector2::zero();
    m_ContentStartPosition = content()->anchoredPosition();
    m_Dragging = true;
}

void LoopScrollRect::OnEndDrag(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    m_Dragging = false;
}

// Places the content by the pointer's total way since the drag began, not by steps between events,
// so rounding does not add up.
void LoopScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || !IsPrimary(e) || !IsActive()) return;
    Vector2 local;
    if (!KestroEngine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position,
                                                                                e.pressEventCamera(), local))
        return;
    // Has to precede the use of m_ContentStartPosition: cells added or removed here move that
    // value through ShiftContent.
    UpdateBounds(true);
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    // Puts the content fully back on its limit. For elastic movement the lines below then give
    // back a part of the overshoot, which makes the pull feel like rubber.
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x) * rubberScale;
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y) * rubberScale;
    }
    SetContentAnchoredPosition(position);
}

void LoopScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds(true);
    Vector2 delta = e.scrollDelta;
    // Turns the wheel's y around, so that scrolling down moves the content up.
    delta.y *= -1;
    // A list with one axis follows the stronger wheel direction, so a sideways wheel works on a
    // vertical list too: (3, 1) becomes (0, 3).
    if (m_Vertical && !m_Horizontal) delta = {0, std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : delta.y};
    if (m_Horizontal && !m_Vertical) delta = {std::fabs(delta.y) > std::fabs(delta.x) ? delta.y : delta.x, 0};
    RectTransform* c = content();
    Vector2 position = c->anchoredPosition() + delta * m_ScrollSensitivity;
    if (m_MovementType == MovementType::Clamped)
        position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds(true);
}

// The per-frame step: cells and boxes first, then spring or glide, then drag velocity, and last
// the bars and the change event. The velocity needs m_PrevPosition from before UpdatePrevData, so
// that call stays at the end.
void LoopScrollRect::LateUpdate() {
    UIBehaviour::LateUpdate();
    RectTransform* c = content();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateScrollbarVisibility();
    UpdateBounds(true);
    const float dt = KestroEngine::Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // A frame without time moves nothing (and would divide by zero below).
    if (dt > 0) {
        if (!m_Dragging && (!(offset == Vector2::zero()) || !(m_Velocity == Vector2::zero()))) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (m_MovementType == MovementType::Elastic && offset[axis] != 0) {
                    // The spring aims at the limit, the current position plus offset, and updates
                    // m_Velocity as it goes. It takes precedence over inertia on an axis that is
                    // out of bounds.
                    position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                       m_Velocity[axis], m_Elasticity, Mathf::Infinity, dt);
                } else if (m_Inertia) {
                    // Raising the rate to the frame time makes the slowdown independent of the
                    // frame rate: with a rate of 0.5, a speed of 100 is about 50 after one second,
                    // whether that took 30 frames or 60.
                    m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
                    // The decay never reaches zero by itself; below one unit per second the glide
                    // ends. DeleteItemAtStart and DeleteItemAtEnd also look at a velocity of
                    // exactly zero.
                    if (std::fabs(m_Velocity[axis]) < 1) m_Velocity[axis] = 0;
                    position[axis] += m_Velocity[axis] * dt;
                } else {
                    m_Velocity[axis] = 0;
                }
            }
            if (!(m_Velocity == Vector2::zero()) && m_MovementType == MovementType::Clamped) {
                // Measured for the planned move, so a clamped list stops at its edge instead of
                // passing it for a frame.
                offset = CalculateOffset(position - c->anchoredPosition());
                position += offset;
            }
            // Applied even when the spring came to rest this frame, so it lands on the edge.
            SetContentAnchoredPosition(position);
        }
        if (m_Dragging && m_Inertia)
            m_Velocity = ScrollMotion::DragVelocity(m_Velocity, c->anchoredPosition() - m_PrevPosition, dt);
    }
    if (!(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
        !(c->anchoredPosition() == m_PrevPosition)) {
        UpdateScrollbars(offset);
        // Raised for any change of box or position, including changes from new cells or a resized
        // view, not just from scrolling.
        m_OnValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void LoopScrollRect::UpdatePrevData() {
    m_PrevPosition = content() ? content()->anchoredPosition() : Vector2::zero();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

namespace {

// Where the items would lie if every item had the average size of the cells shown.
struct ItemSpan {
    bool known = false;
    float total = 0;  // all items along the axis
    float start = 0;  // left edge of item 0 (horizontal), or its top edge (vertical)
};

// Estimates the whole list from the cells shown. With 4 cells in 400 units, first 10 and count 50,
// one item takes 100, the total is 5000 and a vertical list's item 0 starts 1000 above the
// content's top. It stays unknown for an endless or empty list, or with no cells shown.
ItemSpan SpanOf(const Bounds& content, int axis, int first, int shown, int count) {
    ItemSpan s;
    if (!(count > 0 && shown > 0)) return s;
    s.known = true;
    const float each = content.size()[axis] / static_cast<float>(shown);
    s.total = each * static_cast<float>(count);
    s.start = axis == 0 ? content.min().x - each * static_cast<float>(first)
                        : content.max().y + each * static_cast<float>(first);
    return s;
}

}  // namespace

// 0 is the start of the list and 1 its end; 0.5 is returned when no span can be estimated.
float LoopScrollRect::horizontalNormalizedPosition() {
    UpdateBounds(true);
    const ItemSpan s = SpanOf(m_ContentBounds, 0, itemTypeStart, itemTypeEnd - itemTypeStart, m_ItemsCount);
    if (!s.known) return 0.5f;
    const float viewLeft = m_ViewBounds.min().x, viewWidth = m_ViewBounds.size().x;
    if (s.total <= viewWidth) return s.start < viewLeft ? 1.0f : 0.0f;
    return (viewLeft - s.start) / (s.total - viewWidth);
}

// 0 is the top of the list and 1 the bottom. With item 0 starting 1000 above the view's top, a
// total of 5000 and a view of 500, the result is 1000 / 4500, about 0.22.
float LoopScrollRect::verticalNormalizedPosition() {
    UpdateBounds(true);
    const ItemSpan s = SpanOf(m_ContentBounds, 1, itemTypeStart, itemTypeEnd - itemTypeStart, m_ItemsCount);
    if (!s.known) return 0.5f;
    const float viewTop = m_ViewBounds.max().y, viewHeight = m_ViewBounds.size().y;
    // A list that fits the view has no scroll range, and dividing by it would give zero or
    // negative divisors.
    if (s.total <= viewHeight) return s.start > viewTop ? 1.0f : 0.0f;
    return (s.start - viewTop) / (s.total - viewHeight);
}

Vector2 LoopScrollRect::normalizedPosition() {
    // Read in its own statement, so x is worked out before y; each of the two calls may update
    // boxes and cells.
    const float x = horizontalNormalizedPosition();
    return {x, verticalNormalizedPosition()};
}

void LoopScrollRect::setNormalizedPosition(const Vector2& v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of the normalized getters: it works out where item 0 should start for value and
// moves the content by the difference. As the span is an average, lists with uneven cells land
// near the value rather than exactly on it.
void LoopScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds(true);
    const ItemSpan s =
        SpanOf(m_ContentBounds, axis, itemTypeStart, itemTypeEnd - itemTypeStart, m_ItemsCount);
    if (!s.known) return;
    Vector3 local = c->localPosition();
    float target = 0;
    if (axis == 0)
        target = local.x + (m_ViewBounds.min().x - value * (s.total - m_ViewBounds.size().x) - s.start);
    else
        target = local.y - (s.start - value * (s.total - m_ViewBounds.size().y) - m_ViewBounds.max().y);
    if (std::fabs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        c->setLocalPosition(local);
        // Stops any glide on this axis, which would otherwise carry the content away from the
        // place just set.
        m_Velocity[axis] = 0;
        UpdateBounds(true);
    }
}

void LoopScrollRect::UpdateScrollbars(const Vector2& offset) {
    const float shown = static_cast<float>(itemTypeEnd - itemTypeStart);
    const float count = static_cast<float>(m_ItemsCount);
    // The part of the list in view, shortened while the content is pulled past its edge. View 500,
    // content 600, 6 cells shown of 60: 500 / 600 * 6 / 60 is about 0.083, the same as 500 of an
    // estimated 6000. An endless or empty list gets a full bar.
    auto barSize = [&](int axis) {
        const float contentSize = m_ContentBounds.size()[axis];
        if (!(contentSize > 0) || m_ItemsCount < 1) return 1.0f;
        return Mathf::Clamp01((m_ViewBounds.size()[axis] - std::fabs(offset[axis])) / contentSize * shown /
                              count);
    };
    // Without notifying: the bars' listeners would move the content back from an elastic overshoot.
    if (KestroEngine::Scrollbar* h = horizontalScrollbar()) {
        h->setSize(barSize(0));
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (KestroEngine::Scrollbar* v = verticalScrollbar()) {
        v->setSize(barSize(1));
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

// The 0.01 margin keeps rounding in the box sizes from switching a bar on and off when content and
// view are equally large.
bool LoopScrollRect::hScrollingNeeded() const {
    return m_ContentBounds.size().x > m_ViewBounds.size().x + 0.01f;
}
bool LoopScrollRect::vScrollingNeeded() const {
    return m_ContentBounds.size().y > m_ViewBounds.size().y + 0.01f;
}

// Judges by the stored boxes, since LateUpdate calls it ahead of its own box update. Permanent
// bars are left alone, and SetActive is called only when the state differs.
void LoopScrollRect::UpdateScrollbarVisibility() {
    auto apply = [](KestroEngine::Scrollbar* bar, ScrollbarVisibility vis, bool needed) {
        if (!bar || vis == ScrollbarVisibility::Permanent) return;
        SceneObject* o = bar->sceneObject();
        if (o && o->activeSelf() != needed) o->SetActive(needed);
    };
    apply(verticalScrollbar(), m_VerticalScrollbarVisibility, vScrollingNeeded());
    apply(horizontalScrollbar(), m_HorizontalScrollbarVisibility, hScrollingNeeded());
}
