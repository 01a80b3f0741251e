/*
 * Declares a scroll list that takes part in three engine systems at once: pointer events move the
 * content, the canvas rebuild refreshes bounds and bars, and the layout passes size the view.
 * These paths meet in shared state, chiefly the view and content bounds, the velocity and the
 * cached scroll bar data. The pool, its holder and directionSign are set in Awake and must exist
 * before cells are made. Setters that affect layout mark it dirty, while the plain movement
 * settings are only stored.
 */
#pragma once

#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasElement.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "tools/ObjectPool.h"
#include "ui/UILoop.h"

// A scroll view for long lists whose cells the content's layout group places. Only the cells covering the
// view plus `threshold` are children of the content, in sibling order from item `itemTypeStart` to
// `itemTypeEnd` - 1, each named with its item index; a line of cells is added at one edge and removed at
// the other as the content moves. Cells are clones of `cellTemplate` kept in a pool of at most `poolSize`;
// scripts fill them through onCreate and onUpdate. A negative ItemsCount makes the list endless.
// Movement (drag, wheel, inertia, elastic or clamped edges, scroll bars) follows the engine's scroll view.
class LoopScrollRect : public KestroEngine::UIBehaviour,
                       public KestroEngine::IInitializePotentialDragHandler,
                       public KestroEngine::IBeginDragHandler,
                       public KestroEngine::IEndDragHandler,
                       public KestroEngine::IDragHandler,
                       public KestroEngine::IScrollHandler,
                       public KestroEngine::ICanvasElement,
                       public KestroEngine::ILayoutElement,
                       public KestroEngine::ILayoutGroup {
    // Goes with the KESTRO_DEFINE_TYPE block in the source file, which lists the registered
    // fields.
    KESTRO_COMPONENT(LoopScrollRect)

public:
    using MovementType = KestroEngine::MovementType;
    using ScrollbarVisibility = KestroEngine::ScrollRect::ScrollbarVisibility;
    using ScrollRectEvent = KestroEngine::UIEvent<KestroEngine::Vector2>;
    using Bounds = KestroEngine::Bounds;
    using RectTransform = KestroEngine::RectTransform;
    using SceneObject = KestroEngine::SceneObject;
    using Vector2 = KestroEngine::Vector2;

    LoopScrollRect();

    // Has to be set before Awake, which moves it under the pool holder and builds the pool only if
    // it is there.
    KestroEngine::Ref<SceneObject> cellTemplate;
    // Handed to the pool when Awake creates it.
    int poolSize = 5;
    // Called once for each new clone, while it is still under the inactive holder. A cell reused
    // from the pool does not trigger it again.
    UILoop::UILoopCallBack onCreate;
    UILoop::UILoopCallBack onUpdate;
    float threshold = 100;
    bool reverseDirection = false;
    float rubberScale = 1;
    int itemTypeStart = 0;
    int itemTypeEnd = 0;
    // 1 for a horizontal list, -1 for a vertical one; set at creation.
    int directionSign = 0;

    // Cells.
    int ItemsCount() const noexcept { return m_ItemsCount; }
    void setItemsCount(int count);
    void RefreshCells();
    void ClearCells();
    void RefillCells(int offset = 0);
    void RefillCellsFromEnd(int offset = 0);
    static int GetItemGlobalIndex(const SceneObject* go);
    float NewItemAtStart();
    float NewItemAtEnd();
    float DeleteItemAtStart();
    float DeleteItemAtEnd();
    // Held, so a cell that its script destroyed at once still answers (as destroyed).
    KestroEngine::Ref<RectTransform> InstantiateNextItem(int itemIdx);
    void ReleaseObject(RectTransform* go);
    bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds);
    float GetSize(const RectTransform& item);
    // Picks the component along the scroll axis. Any directionSign other than 1 counts as
    // vertical, including the 0 it holds before Awake.
    float GetDimension(const Vector2& v) const { return directionSign == 1 ? v.x : v.y; }
    // Turns a distance along the list into a content movement: 30 gives {-30, 0} in a horizontal
    // list and {0, 30} in a vertical one. Because of the minus sign, GetDimension of the
    // horizontal result is -30, so the two are not inverses there.
    Vector2 GetVector(float value) const {
        return directionSign == 1 ? Vector2{-value, 0} : Vector2{0, value};
    }
    float contentSpacing();
    int contentConstraintCount();
    // Inactive cells waiting in the pool.
    int pooledCount() const noexcept { return m_poolItem ? m_poolItem->curCount() : 0; }
    // Null before Awake and once the holder has been destroyed.
    SceneObject* poolHolder() const { return m_PoolHolder ? m_PoolHolder.get() : nullptr; }

    // Scrolling.
    RectTransform* content() const { return m_Content ? m_Content.get() : nullptr; }
    void setContent(KestroEngine::Ref<RectTransform> c) { m_Content = std::move(c); }
    bool horizontal() const noexcept { return m_Horizontal; }
    // Does not touch directionSign, which keeps the axis that Awake read.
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
    // Answers null when no viewport is set; code that needs a rectangle to work with uses viewRect
    // instead.
    RectTransform* viewport() const { return m_Viewport ? m_Viewport.get() : nullptr; }
    // Also drops the cached view, so assigning m_Viewport directly would leave viewRect on the old
    // one.
    void setViewport(KestroEngine::Ref<RectTransform> v);
    KestroEngine::Scrollbar* horizontalScrollbar() const;
    void setHorizontalScrollbar(KestroEngine::Ref<KestroEngine::Scrollbar> bar);
    KestroEngine::Scrollbar* verticalScrollbar() const;
    void setVerticalScrollbar(KestroEngine::Ref<KestroEngine::Scrollbar> bar);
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
    ScrollRectEvent& onValueChanged() noexcept { return m_OnValueChanged; }
    const Vector2& velocity() const noexcept { return m_Velocity; }
    // StopMovement and OnDisable both reset this to zero.
    void setVelocity(const Vector2& v) noexcept { m_Velocity = v; }
    bool dragging() const noexcept { return m_Dragging; }

    // The viewport, or this rectangle when there is none.
    RectTransform* viewRect() const;
    // This object's own rectangle, looked up once and cached, whatever the viewport is.
    RectTransform* rectTransformCached() const;
    // Estimated from the cells present, taking every item as the average size of those shown; 0.5 while
    // there are no items or no cells. Vertically 0 is the first item at the top.
    Vector2 normalizedPosition();
    void setNormalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition();
    // The second argument is the axis, 0 for x and 1 for y. These two setters are also what the
    // scroll bar listeners call, so moving a bar takes the same path as a script call.
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    bool hScrollingNeeded() const;
    bool vScrollingNeeded() const;
    const Bounds& viewBounds() const noexcept { return m_ViewBounds; }
    const Bounds& contentBounds() const noexcept { return m_ContentBounds; }

    // Clears the velocity only; the content stays where it is.
    void StopMovement() { m_Velocity = Vector2::zero(); }
    // Stricter than the base class: it also asks for content.
    bool IsActive() const override;

    void OnInitializePotentialDrag(KestroEngine::PointerEventData& eventData) override;
    void OnBeginDrag(KestroEngine::PointerEventData& eventData) override;
    void OnDrag(KestroEngine::PointerEventData& eventData) override;
    void OnEndDrag(KestroEngine::PointerEventData& eventData) override;
    void OnScroll(KestroEngine::PointerEventData& eventData) override;

    // ICanvasElement
    void Rebuild(KestroEngine::CanvasUpdate executing) override;
    KestroEngine::Transform* elementTransform() const override { return transform(); }
    bool IsElementDestroyed() const override { return IsDestroyed(); }

    // ILayoutElement: nothing to offer but the stored flexible width.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void setFlexibleWidth(float v) noexcept { m_FlexibleWidth = v; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return -1; }
    // Has to run before SetLayoutVertical, which places the bars from the view size and bounds
    // found here and extends the same tracker.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void SetContentAnchoredPosition(const Vector2& position);
    // Rebuild passes false to leave the cells as they are and only refresh the bounds.
    void UpdateBounds(bool updateItems);
    Bounds GetBounds();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // A change of size only needs a layout mark, and SetDirty ignores it while the list is
    // inactive.
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    Vector2 CalculateOffset(const Vector2& delta) const;
    // Forwards to the engine's scroll helper, so this list stretches past its edges by the same
    // rule as other users of that helper.
    static float RubberDelta(float overStretching, float viewSize) {
        return KestroEngine::ScrollMotion::RubberDelta(overStretching, viewSize);
    }
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(const Vector2& offset);
    // Runs after the bounds and bars are updated in the PostLayout step, so it must stay behind
    // them there.
    void UpdatePrevData();
    void UpdateScrollbarVisibility();
    void UpdateScrollbarLayout();
    void UpdateCachedData();
    void EnsureLayoutHasRebuilt();
    // Enough for values that the layout passes read directly, such as spacing.
    void SetDirty();
    // Needed for whatever UpdateCachedData reads: the viewport, the bars and their visibility.
    void SetDirtyCaching();
    void Listen(bool on);
    void ReleaseAllCells();
    // Refills a finite list so that it shows its last items.
    void RefillToLastItems();
    // Moves the content and the drag's reference positions together, so shown cells keep their place.
    void ShiftContent(const Vector2& by);
    bool UpdateItemsHorizontal(const Bounds& viewBounds, const Bounds& contentBounds);
    bool UpdateItemsVertical(const Bounds& viewBounds, const Bounds& contentBounds);
    // The pool's factory. The result can be empty, when the template or the holder is gone.
    KestroEngine::Ref<SceneObject> CreateCell();
    void ReturnCell(const KestroEngine::Ref<SceneObject>& cell, bool taken);

    // Empty until Awake has found a template, so users must test it first, as pooledCount does.
    std::optional<ObjectPool<KestroEngine::Ref<SceneObject>>> m_poolItem;
    // Kept inactive, so the template and the idle cells below it neither show nor run.
    KestroEngine::Ref<SceneObject> m_PoolHolder;
    int m_ItemsCount = 0;
    float m_ContentSpacing = -1;
    KestroEngine::Ref<KestroEngine::GridLayoutGroup> m_GridLayout;
    int m_ContentConstraintCount = 0;

    KestroEngine::Ref<RectTransform> m_Content;
    // Both axes are on by default; Awake then treats the list as horizontal.
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    KestroEngine::Ref<RectTransform> m_Viewport;
    KestroEngine::Ref<KestroEngine::Scrollbar> m_HorizontalScrollbar;
    KestroEngine::Ref<KestroEngine::Scrollbar> m_VerticalScrollbar;
    // Of the possible settings, only AutoHideAndExpandViewport lets a bar take space from the view
    // during layout.
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    // Added to the bar's thickness when the view shrinks. A negative value makes them overlap: a
    // 20 high bar with spacing -3 takes 17 from the view.
    float m_HorizontalScrollbarSpacing = 0;
    float m_VerticalScrollbarSpacing = 0;
    ScrollRectEvent m_OnValueChanged;

    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    // Cache for viewRect, mutable because that method is const. setViewport empties it.
    mutable KestroEngine::Ref<RectTransform> m_ViewRect;
    // Measured together with m_ViewBounds in the layout passes, so that both describe the same
    // state. Refreshing one alone would compare content and view from different moments.
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    // True from the first finished PostLayout step until the component is disabled.
    // EnsureLayoutHasRebuilt forces a canvas update while it is false.
    bool m_HasRebuiltLayout = false;
    // Both expand flags are written only by UpdateCachedData. This one makes the horizontal bar
    // reduce the view's height and shorten the vertical bar; the other does the same with the axes
    // swapped.
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    // Bar thickness as measured in the Prelayout step, 0 when there is no bar.
    float m_HSliderHeight = 0;
    float m_VSliderWidth = 0;
    mutable KestroEngine::Ref<RectTransform> m_Rect;
    KestroEngine::Ref<RectTransform> m_HorizontalScrollbarRect;
    KestroEngine::Ref<RectTransform> m_VerticalScrollbarRect;
    // Records which rectangle properties this component drives. Entries build up over both layout
    // passes and are dropped at the start of the next horizontal pass or on disable.
    KestroEngine::DrivenRectTransformTracker m_Tracker;
    // The default matches the -1 that the other layout values return, so nothing is offered until
    // a width is set.
    float m_FlexibleWidth = -1;
    std::array<KestroEngine::Vector3, 4> m_Corners{};

    // 0 stands for no listener. An id is valid only for the bar that issued it, so it has to be
    // given back before that bar is replaced.
    KestroEngine::ListenerId m_HorizontalListener = 0;
    KestroEngine::ListenerId m_VerticalListener = 0;
};
