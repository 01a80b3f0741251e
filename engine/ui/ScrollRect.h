/*
 * Holds the settings of the scroll view together with the working state that its input handlers,
 * layout passes and frame update share. Setters for the viewport, bars and their visibility or
 * spacing request a rebuild, while motion settings are just stored and take effect the next time
 * they are read. The cached bounds link the parts: UpdateBounds writes them, and offsets,
 * normalized positions and bar sizes are derived from them.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasElement.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

class RectTransform;
class Scrollbar;

// A scroll view: drags and the wheel move `content` inside `viewport` (this rectangle when unset); released
// content glides with inertia, springs back past the edges (elastic) or stops at them (clamped). After each
// frame's updates it moves the content, drives the scroll bars and raises onValueChanged with the normalized
// position whenever the content or the view moved. The movement math lives in ScrollMotion.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler,
                   public ICanvasElement,
                   public ILayoutElement,
                   public ILayoutGroup {
    KESTRO_COMPONENT(ScrollRect)

public:
    // Permanent leaves a bar's active state alone; the other two switch it with the need to
    // scroll. The last also resizes the viewport, provided the viewport and the bars in use are
    // direct children of this object.
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

    ScrollRect();

    RectTransform* content() const;
    void setContent(Ref<RectTransform> c) { m_Content = std::move(c); }
    bool horizontal() const noexcept { return m_Horizontal; }
    void setHorizontal(bool v) noexcept { m_Horizontal = v; }
    bool vertical() const noexcept { return m_Vertical; }
    void setVertical(bool v) noexcept { m_Vertical = v; }
    MovementType movementType() const noexcept { return m_MovementType; }
    void setMovementType(MovementType t) noexcept { m_MovementType = t; }
    float elasticity() const noexcept { return m_Elasticity; }
    void setElasticity(float v) noexcept { m_Elasticity = v; }
    bool inertia() const noexcept { return m_Inertia; }
    void setInertia(bool v) noexcept { m_Inertia = v; }
    float decelerationRate() const noexcept { return m_DecelerationRate; }
    void setDecelerationRate(float v) noexcept { m_DecelerationRate = v; }
    float scrollSensitivity() const noexcept { return m_ScrollSensitivity; }
    void setScrollSensitivity(float v) noexcept { m_ScrollSensitivity = v; }
    RectTransform* viewport() const;
    void setViewport(Ref<RectTransform> v);
    Scrollbar* horizontalScrollbar() const;
    void setHorizontalScrollbar(Ref<Scrollbar> s);
    Scrollbar* verticalScrollbar() const;
    void setVerticalScrollbar(Ref<Scrollbar> s);
    ScrollbarVisibility horizontalScrollbarVisibility() const noexcept {
        return m_HorizontalScrollbarVisibility;
    }
    void setHorizontalScrollbarVisibility(ScrollbarVisibility v);
    ScrollbarVisibility verticalScrollbarVisibility() const noexcept { return m_VerticalScrollbarVisibility; }
    void setVerticalScrollbarVisibility(ScrollbarVisibility v);
    float horizontalScrollbarSpacing() const noexcept { return m_HorizontalScrollbarSpacing; }
    void setHorizontalScrollbarSpacing(float v);
    float verticalScrollbarSpacing() const noexcept { return m_VerticalScrollbarSpacing; }
    void setVerticalScrollbarSpacing(float v);
    UIEvent<Vector2>& onValueChanged() noexcept { return m_OnValueChanged; }
    const Vector2& velocity() const noexcept { return m_Velocity; }
    // In units per second. LateUpdate picks the value up when no drag is running, and with inertia
    // off it is reset to zero unless an elastic spring is acting.
    void setVelocity(const Vector2& v) noexcept { m_Velocity = v; }
    bool dragging() const noexcept { return m_Dragging; }

    // The view rectangle: the viewport, or this rectangle.
    RectTransform* viewRect() const;
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const;
    // Goes through the same path as a scroll bar change, so it may force a layout pass and stops
    // motion on that axis.
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    bool hScrollingNeeded() const;
    bool vScrollingNeeded() const;
    // Returns the box as of the last UpdateBounds call, without measuring again.
    const Bounds& viewBounds() const noexcept { return m_ViewBounds; }
    const Bounds& contentBounds() const noexcept { return m_ContentBounds; }

    // Stops the glide only; content that lies past an edge is still brought back by LateUpdate.
    void StopMovement() { m_Velocity = Vector2::zero(); }
    bool IsActive() const override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // ICanvasElement
    void Rebuild(CanvasUpdate executing) override;
    Transform* elementTransform() const override { return transform(); }
    bool IsElementDestroyed() const override { return IsDestroyed(); }

    // ILayoutElement: a scroll view has no size of its own to offer.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // A new size can change which bars are needed, so the layout has to run again.
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    // Drag, wheel and release motion all move the content through this method, so an override sees
    // each of them. SetNormalizedPosition writes the local position directly and bypasses it.
    virtual void SetContentAnchoredPosition(const Vector2& position);
    virtual void UpdateBounds();
    Vector2 CalculateOffset(const Vector2& delta) const;
    static float RubberDelta(float overStretching, float viewSize) {
        return ScrollMotion::RubberDelta(overStretching, viewSize);
    }
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(const Vector2& offset);
    void UpdatePrevData();
    void UpdateScrollbarVisibility();
    void UpdateScrollbarLayout();
    void UpdateCachedData();
    void EnsureLayoutHasRebuilt();
    void SetDirty();
    void SetDirtyCaching();

    Ref<RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    // Smoothing time of the spring in seconds; larger values bring the content back more slowly.
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    // Share of the velocity left after one second of gliding, so values nearer 1 glide longer.
    float m_DecelerationRate = 0.135f;
    // Distance the content moves per unit of wheel delta.
    float m_ScrollSensitivity = 1.0f;
    Ref<RectTransform> m_Viewport;
    Ref<Scrollbar> m_HorizontalScrollbar;
    Ref<Scrollbar> m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    // Added to the bar's thickness when the viewport makes room for it, so a negative value lets
    // the two overlap.
    float m_HorizontalScrollbarSpacing = 0;
    float m_VerticalScrollbarSpacing = 0;
    UIEvent<Vector2> m_OnValueChanged;

    // Pointer position in view space and the content's anchored position at the start of the drag;
    // OnDrag adds the pointer's travel since then to the latter.
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    // Already widened to at least the view's size on each axis, so it may be larger than the
    // content's real rectangle.
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    // Set by wheel events and cleared at the end of each LateUpdate.
    bool m_Scrolling = false;
    // State at the last notification or layout rebuild. LateUpdate compares against it to detect
    // movement and to measure the drag velocity.
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    // False until the first PostLayout after enabling; until then, code that needs valid bounds
    // forces a canvas update.
    bool m_HasRebuiltLayout = false;
    // Whether each bar takes room from the viewport, decided in Prelayout together with the bar
    // sizes below and used by the layout steps that follow.
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    float m_HSliderHeight = 0;
    float m_VSliderWidth = 0;
    // Records which rectangle properties this component drives; cleared at the start of each
    // horizontal layout step and on disable.
    DrivenRectTransformTracker m_Tracker;

private:
    // Ids of the subscriptions on the current bars, with 0 meaning none; each is valid only for
    // the bar that issued it.
    ListenerId m_HorizontalListener = 0;
    ListenerId m_VerticalListener = 0;
    void Listen(bool on);
};

}  // namespace KestroEngine
