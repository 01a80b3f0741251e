/*
 * Connects pointer input, scroll bars and the layout passes to the content's position. Drag and
 * wheel handlers move the content at once, while LateUpdate handles release motion, compares the
 * result with the previous snapshot and notifies listeners. Nearly every path refreshes the cached
 * view and content bounds first, because offsets, normalized positions and bar sizes are computed
 * from them. In a layout rebuild, Prelayout caches the bar sizes and expand flags, the horizontal
 * and vertical layout steps use them to size the viewport and bars, and PostLayout takes a fresh
 * snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace KestroEngine {

// Only settings, references and the event are listed; runtime state such as velocity, bounds and
// the drag flags is left out.
KESTRO_DEFINE_TYPE(ScrollRect, &UIBehaviour::StaticType(), [](auto& t) {
    t.Field("content", &ScrollRect::m_Content);
    t.Field("horizontal", &ScrollRect::m_Horizontal);
    t.Field("vertical", &ScrollRect::m_Vertical);
    t.Field("movementType", &ScrollRect::m_MovementType);
    t.Field("elasticity", &ScrollRect::m_Elasticity);
    t.Field("inertia", &ScrollRect::m_Inertia);
    t.Field("decelerationRate", &ScrollRect::m_DecelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::m_ScrollSensitivity);
    t.Field("viewport", &ScrollRect::m_Viewport);
    t.Field("horizontalScrollbar", &ScrollRect::m_HorizontalScrollbar);
    t.Field("verticalScrollbar", &ScrollRect::m_VerticalScrollbar);
    t.Field("horizontalScrollbarVisibility", &ScrollRect::m_HorizontalScrollbarVisibility);
    t.Field("verticalScrollbarVisibility", &ScrollRect::m_VerticalScrollbarVisibility);
    t.Field("horizontalScrollbarSpacing", &ScrollRect::m_HorizontalScrollbarSpacing);
    t.Field("verticalScrollbarSpacing", &ScrollRect::m_VerticalScrollbarSpacing);
    t.Field("onValueChanged", &ScrollRect::m_OnValueChanged);
})

ScrollRect::ScrollRect() {
    SetFrameHooks(kLateUpdate);
}

RectTransform* ScrollRect::content() const {
    return m_Content ? m_Content.get() : nullptr;
}
RectTransform* ScrollRect::viewport() const {
    return m_Viewport ? m_Viewport.get() : nullptr;
}
Scrollbar* ScrollRect::horizontalScrollbar() const {
    return m_HorizontalScrollbar ? m_HorizontalScrollbar.get() : nullptr;
}
Scrollbar* ScrollRect::verticalScrollbar() const {
    return m_VerticalScrollbar ? m_VerticalScrollbar.get() : nullptr;
}

RectTransform* ScrollRect::viewRect() const {
    // Falling back to this rectangle lets the bounds and pointer code work the same with or
    // without a viewport.
    if (RectTransform* v = viewport()) return v;
    return rectTransform();
}

void ScrollRect::setViewport(Ref<RectTransform> v) {
    m_Viewport = std::move(v);
    SetDirtyCaching();
}

void ScrollRect::Listen(bool on) {
    if (Scrollbar* h = horizontalScrollbar()) {
        // The old listener is removed before a new one is added, so repeated calls with true leave
        // one subscription. The callback captures this, which is why OnDisable has to detach it.
        h->onValueChanged().RemoveListener(m_HorizontalListener);
        m_HorizontalListener = 0;
        if (on)
            m_HorizontalListener =
                h->onValueChanged().AddListener([this](float v) { SetNormalizedPosition(v, 0); });
    }
    if (Scrollbar* v = verticalScrollbar()) {
        v->onValueChanged().RemoveListener(m_VerticalListener);
        m_VerticalListener = 0;
        if (on)
            m_VerticalListener =
                v->onValueChanged().AddListener([this](float x) { SetNormalizedPosition(x, 1); });
    }
}

void ScrollRect::setHorizontalScrollbar(Ref<Scrollbar> s) {
    const bool listening = isActiveAndEnabled();
    // The stored listener id belongs to the current bar, so it must be removed before the
    // reference is replaced; afterwards the old bar can no longer be reached from here.
    if (listening) Listen(false);
    m_HorizontalScrollbar = std::move(s);
    if (listening) Listen(true);
    SetDirtyCaching();
}

void ScrollRect::setVerticalScrollbar(Ref<Scrollbar> s) {
    const bool listening = isActiveAndEnabled();
    if (listening) Listen(false);
    m_VerticalScrollbar = std::move(s);
    if (listening) Listen(true);
    SetDirtyCaching();
}

void ScrollRect::setHorizontalScrollbarVisibility(ScrollbarVisibility v) {
    m_HorizontalScrollbarVisibility = v;
    SetDirtyCaching();
}
void ScrollRect::setVerticalScrollbarVisibility(ScrollbarVisibility v) {
    m_VerticalScrollbarVisibility = v;
    SetDirtyCaching();
}
void ScrollRect::setHorizontalScrollbarSpacing(float v) {
    m_HorizontalScrollbarSpacing = v;
    // Spacing is read directly during layout and is not part of the cached data, so a plain layout
    // rebuild is enough here.
    SetDirty();
}
void ScrollRect::setVerticalScrollbarSpacing(float v) {
    m_VerticalScrollbarSpacing = v;
    SetDirty();
}

bool ScrollRect::IsActive() const {
    // Without a content the component counts as inactive, which also turns SetDirty,
    // SetDirtyCaching, dragging and the wheel into no-ops.
    return UIBehaviour::IsActive() && m_Content;
}

void ScrollRect::OnEnable() {
    Listen(true);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    SetDirty();
}

void ScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    Listen(false);
    m_Dragging = false;
    m_Scrolling = false;
    // Clearing this makes the next use after enabling force a layout pass instead of relying on
    // bounds from before the disable.
    m_HasRebuiltLayout = false;
    m_Tracker.Clear();
    m_Velocity = Vector2::zero();
    // Marked directly because SetDirty does nothing unless IsActive holds. The check limits this
    // to the case where the object itself is still active in the hierarchy.
    if (SceneObject* o = sceneObject(); o && o->activeInHierarchy())
        if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ScrollRect::Rebuild(CanvasUpdate executing) {
    // The expand flags and bar sizes have to be ready before SetLayoutHorizontal reads them.
    if (executing == CanvasUpdate::Prelayout) UpdateCachedData();
    if (executing == CanvasUpdate::PostLayout) {
        UpdateBounds();
        UpdateScrollbars(Vector2::zero());
        // Taking the snapshot here means that changes made by the layout itself do not count as
        // movement in the next LateUpdate.
        UpdatePrevData();
        m_HasRebuiltLayout = true;
    }
}

void ScrollRect::UpdateCachedData() {
    SceneObject* self = sceneObject();
    RectTransform* view = viewRect();
    // A missing bar passes as a child, so having only one bar does not prevent expansion.
    auto childOfSelf = [&](const RectTransform* rt) {
        return !rt || (rt->parent() && rt->parent()->sceneObject() == self);
    };
    RectTransform* hRect = horizontalScrollbar() ? horizontalScrollbar()->rectTransform() : nullptr;
    RectTransform* vRect = verticalScrollbar() ? verticalScrollbar()->rectTransform() : nullptr;
    // With no viewport set, view is this rectangle, whose parent is another object, so expansion
    // stays off and the layout never drives the component's own rectangle.
    const bool viewIsChild = view && view->parent() && view->parent()->sceneObject() == self;
    const bool allChildren = viewIsChild && childOfSelf(hRect) && childOfSelf(vRect);
    m_HSliderExpand = allChildren && hRect &&
                      m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = allChildren && vRect &&
                      m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_HSliderHeight = hRect ? hRect->rect().height : 0;
    m_VSliderWidth = vRect ? vRect->rect().width : 0;
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    // Skipped while a layout rebuild is already running, since forcing the canvases then would
    // re-enter it.
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout()) Canvas::ForceUpdateCanvases();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    m_ViewBounds = ScrollMotion::GetViewBounds(*view);
    m_ContentBounds = ScrollMotion::GetContentBounds(*view, content());
    RectTransform* c = content();
    if (!c) return;
    Vector3 size = m_ContentBounds.size(), pos = m_ContentBounds.center;
    // Widening the box to at least the view's size means a short content gives no offset while it
    // rests at its pivot side, and the hidden size never goes negative.
    ScrollMotion::AdjustBounds(m_ViewBounds, c->pivot(), size, pos);
    m_ContentBounds.setSize(size);
    m_ContentBounds.center = pos;
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    return ScrollMotion::CalculateOffset(m_ViewBounds, m_ContentBounds, m_Horizontal, m_Vertical,
                                         m_MovementType, delta);
}

void ScrollRect::SetContentAnchoredPosition(const Vector2& position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 p = position;
    const Vector2 current = c->anchoredPosition();
    // A disabled axis keeps its current coordinate, so callers can pass a full position without
    // checking the axis settings themselves.
    if (!m_Horizontal) p.x = current.x;
    if (!m_Vertical) p.y = current.y;
    if (!(p == current)) {
        c->setAnchoredPosition(p);
        // Callers go on to read the bounds, which would otherwise still describe the old position.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing on a gliding content stops it, even if no drag follows.
    m_Velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive()) return;
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position, e.pressEventCamera(),
                                                             m_PointerStartLocalCursor);
    // The pointer and content starting points are stored together so that OnDrag can compute an
    // absolute position from them, rather than adding up per-event steps.
    m_ContentStartPosition = content()->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // There is no IsActive check here, so the flag is cleared even if the content went away during
    // the drag. The velocity is kept for LateUpdate to use as the glide.
    m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || e.button != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    // The bounds describe the content where it is now, so the offset is asked for with the move
    // still to come as delta.
    const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        // The offset has already pulled the position back to the edge; subtracting the damped part
        // lets it stretch again. A drag 100 past the edge of a view of 100 gives offset -100, and
        // the content ends about 35.5 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // Wheel y is flipped before it is added to the anchored position, so a positive scroll y
    // lowers that coordinate.
    delta.y *= -1;
    if (m_Vertical && !m_Horizontal) {
        // In a vertical-only view the larger of the two deltas wins, so sideways wheel input still
        // scrolls: (5, 1) becomes (0, 5). The next block does the same for horizontal-only views.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) m_Scrolling = true;
    Vector2 position = content()->anchoredPosition() + delta * m_ScrollSensitivity;
    // Only clamped content is held at the edge here. Elastic content may overshoot, and LateUpdate
    // springs it back.
    if (m_MovementType == MovementType::Clamped)
        position += CalculateOffset(position - content()->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // A frame without time moves nothing (and would divide by zero below).
    if (dt > 0) {
        // While dragging, OnDrag owns the position, so spring and glide wait until release.
        if (!m_Dragging && (!(offset == Vector2::zero()) || !(m_Velocity == Vector2::zero()))) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // A wheel event in this frame triples the smoothing time, so the spring pulls back
                // more gently against continued scrolling.
                const float smoothTime = m_Scrolling ? m_Elasticity * 3 : m_Elasticity;
                position[axis] =
                    ScrollMotion::StepAxis(position[axis], offset[axis], m_Velocity[axis], m_MovementType,
                                           smoothTime, m_Inertia, m_DecelerationRate, dt);
            }
            if (m_MovementType == MovementType::Clamped) {
                // The glide may have carried the content past an edge. The cached bounds still
                // describe the old position, so the planned move is passed as delta.
                offset = CalculateOffset(position - c->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        // Measured against the snapshot before UpdatePrevData replaces it; this is the velocity
        // the content keeps when the drag ends.
        if (m_Dragging && m_Inertia)
            m_Velocity = ScrollMotion::DragVelocity(m_Velocity, c->anchoredPosition() - m_PrevPosition, dt);
    }
    // Comparing the boxes as well as the position also catches a resized view or content that did
    // not move.
    if (!(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
        !(c->anchoredPosition() == m_PrevPosition)) {
        UpdateScrollbars(offset);
        m_OnValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
    // Holds for one frame only, so OnScroll must set it again for each frame with wheel input.
    m_Scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    m_PrevPosition = content() ? content()->anchoredPosition() : Vector2::zero();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    if (Scrollbar* h = horizontalScrollbar()) {
        const float cs = m_ContentBounds.size().x;
        // Overstretch shortens the handle: a view of 100 over a content of 400 with an offset of
        // 20 gives 80 / 400 = 0.2. An empty content gives a full-size handle.
        h->setSize(cs > 0 ? Mathf::Clamp01((m_ViewBounds.size().x - std::fabs(offset.x)) / cs) : 1);
        // The bar's listener calls SetNormalizedPosition, so the value is set without notifying to
        // keep it from feeding back into the content.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar()) {
        const float cs = m_ContentBounds.size().y;
        v->setSize(cs > 0 ? Mathf::Clamp01((m_ViewBounds.size().y - std::fabs(offset.y)) / cs) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::setNormalizedPosition(const Vector2& v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const {
    // The getter refreshes the cached bounds although it is const, so the result follows content
    // or view changes made since the last frame.
    const_cast<ScrollRect*>(this)->UpdateBounds();
    return ScrollMotion::NormalizedPosition(m_ViewBounds, m_ContentBounds, 0);
}

float ScrollRect::verticalNormalizedPosition() const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    return ScrollMotion::NormalizedPosition(m_ViewBounds, m_ContentBounds, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector3 local = c->localPosition();
    const float target =
        ScrollMotion::ContentPositionFor(value, m_ViewBounds, m_ContentBounds, local[axis], axis);
    // Moves of 0.01 or less are ignored. A real move also stops motion on this axis, so an old
    // glide cannot carry the content away from the requested position.
    if (std::fabs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        c->setLocalPosition(local);
        m_Velocity[axis] = 0;
        UpdateBounds();
    }
}

bool ScrollRect::hScrollingNeeded() const {
    // The small margin keeps rounding differences from switching a bar on and off when content and
    // view are the same size.
    return m_ContentBounds.size().x > m_ViewBounds.size().x + 0.01f;
}
bool ScrollRect::vScrollingNeeded() const {
    return m_ContentBounds.size().y > m_ViewBounds.size().y + 0.01f;
}

void ScrollRect::UpdateScrollbarVisibility() {
    auto apply = [](Scrollbar* bar, ScrollbarVisibility vis, bool needed) {
        if (!bar || vis == ScrollbarVisibility::Permanent) return;
        SceneObject* o = bar->sceneObject();
        if (o && o->activeSelf() != needed) o->SetActive(needed);
    };
    apply(verticalScrollbar(), m_VerticalScrollbarVisibility, vScrollingNeeded());
    apply(horizontalScrollbar(), m_HorizontalScrollbarVisibility, hScrollingNeeded());
}

void ScrollRect::SetLayoutHorizontal() {
    // Releases everything driven in the previous pass; UpdateScrollbarLayout adds the bars again
    // later, so this step has to run before SetLayoutVertical.
    m_Tracker.Clear();
    RectTransform* view = viewRect();
    if (!view) return;
    if (m_HSliderExpand || m_VSliderExpand) {
        m_Tracker.Add(this, view,
                      DrivenTransformProperties::Anchors | DrivenTransformProperties::SizeDelta |
                          DrivenTransformProperties::AnchoredPosition);
        // The viewport is first stretched over its whole parent, so the need for bars is judged
        // with the most room available.
        view->setAnchorMin(Vector2::zero());
        view->setAnchorMax(Vector2::one());
        view->setSizeDelta(Vector2::zero());
        view->setAnchoredPosition(Vector2::zero());
        if (RectTransform* c = content()) LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        UpdateBounds();
    }
    if (m_VSliderExpand && vScrollingNeeded()) {
        // A bar 20 wide with spacing -3 gives a size delta of -17. The content is laid out again
        // because a narrower view can change its height.
        view->setSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->sizeDelta().y});
        if (RectTransform* c = content()) LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        UpdateBounds();
    }
    if (m_HSliderExpand && hScrollingNeeded()) {
        view->setSizeDelta({view->sizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
        UpdateBounds();
    }
    // The horizontal bar may have taken enough height to make the vertical one necessary after
    // all. A size delta x of 0 shows that the width was not reduced earlier.
    if (m_VSliderExpand && vScrollingNeeded() && view->sizeDelta().x == 0 && view->sizeDelta().y < 0)
        view->setSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->sizeDelta().y});
}

void ScrollRect::SetLayoutVertical() {
    UpdateScrollbarLayout();
    UpdateBounds();
}

void ScrollRect::UpdateScrollbarLayout() {
    // The vertical bar's expand flag governs the horizontal bar, because that bar's length depends
    // on whether the vertical one takes up room at its end.
    if (m_VSliderExpand && horizontalScrollbar())
        if (RectTransform* h = horizontalScrollbar()->rectTransform()) {
            m_Tracker.Add(this, h,
                          DrivenTransformProperties::AnchorMinX | DrivenTransformProperties::AnchorMaxX |
                              DrivenTransformProperties::SizeDeltaX |
                              DrivenTransformProperties::AnchoredPositionX);
            h->setAnchorMin({0, h->anchorMin().y});
            h->setAnchorMax({1, h->anchorMax().y});
            h->setAnchoredPosition({0, h->anchoredPosition().y});
            h->setSizeDelta(
                {vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0, h->sizeDelta().y});
        }
    if (m_HSliderExpand && verticalScrollbar())
        if (RectTransform* v = verticalScrollbar()->rectTransform()) {
            m_Tracker.Add(this, v,
                          DrivenTransformProperties::AnchorMinY | DrivenTransformProperties::AnchorMaxY |
                              DrivenTransformProperties::SizeDeltaY |
                              DrivenTransformProperties::AnchoredPositionY);
            v->setAnchorMin({v->anchorMin().x, 0});
            v->setAnchorMax({v->anchorMax().x, 1});
            v->setAnchoredPosition({v->anchoredPosition().x, 0});
            v->setSizeDelta({v->sizeDelta().x,
                             hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0});
        }
}

void ScrollRect::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ScrollRect::SetDirtyCaching() {
    if (!IsActive()) return;
    // Registering again brings a Prelayout call, which refreshes the cached expand flags and bar
    // sizes; SetDirty alone only marks the layout.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace KestroEngine
