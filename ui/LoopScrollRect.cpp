/*
 * Sets up the list, its cell pool and its scroll bar listeners, and sizes the view and bars during
 * layout. Awake builds the pool, and OnEnable connects the bars and asks for a rebuild. The
 * rebuild first caches which bars make the view shrink and how thick they are. The two layout
 * passes use those values, horizontal before vertical, and the last rebuild step refreshes bounds
 * and bars. OnDisable undoes the connections and makes the next use wait for a new rebuild.
 */
#include "ui/LoopScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"

using KestroEngine::Bounds;
using KestroEngine::CanvasUpdateRegistry;
using KestroEngine::DrivenTransformProperties;
using KestroEngine::LayoutRebuilder;
using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::SceneObject;
using KestroEngine::Scrollbar;
using KestroEngine::Vector2;

// The strings are the field names and are independent of the members: the last one,
// "flexibleWidth", maps to m_FlexibleWidth. Renaming a member must leave its string alone. The
// item range, the direction sign and the two script callbacks are not registered.
KESTRO_DEFINE_TYPE(LoopScrollRect, &KestroEngine::UIBehaviour::StaticType(), [](auto& t) {
    t.Field("cellTemplate", &LoopScrollRect::cellTemplate);
    t.Field("poolSize", &LoopScrollRect::poolSize);
    t.Field("m_ItemsCount", &LoopScrollRect::m_ItemsCount);
    t.Field("threshold", &LoopScrollRect::threshold);
    t.Field("reverseDirection", &LoopScrollRect::reverseDirection);
    t.Field("rubberScale", &LoopScrollRect::rubberScale);
    t.Field("m_Content", &LoopScrollRect::m_Content);
    t.Field("m_Horizontal", &LoopScrollRect::m_Horizontal);
    t.Field("m_Vertical", &LoopScrollRect::m_Vertical);
    t.Field("m_MovementType", &LoopScrollRect::m_MovementType);
    t.Field("m_Elasticity", &LoopScrollRect::m_Elasticity);
    t.Field("m_Inertia", &LoopScrollRect::m_Inertia);
    t.Field("m_DecelerationRate", &LoopScrollRect::m_DecelerationRate);
    t.Field("m_ScrollSensitivity", &LoopScrollRect::m_ScrollSensitivity);
    t.Field("m_Viewport", &LoopScrollRect::m_Viewport);
    t.Field("m_HorizontalScrollbar", &LoopScrollRect::m_HorizontalScrollbar);
    t.Field("m_VerticalScrollbar", &LoopScrollRect::m_VerticalScrollbar);
    t.Field("m_HorizontalScrollbarVisibility", &LoopScrollRect::m_HorizontalScrollbarVisibility);
    t.Field("m_VerticalScrollbarVisibility", &LoopScrollRect::m_VerticalScrollbarVisibility);
    t.Field("m_HorizontalScrollbarSpacing", &LoopScrollRect::m_HorizontalScrollbarSpacing);
    t.Field("m_VerticalScrollbarSpacing", &LoopScrollRect::m_VerticalScrollbarSpacing);
    t.Field("m_OnValueChanged", &LoopScrollRect::m_OnValueChanged);
    t.Field("flexibleWidth", &LoopScrollRect::m_FlexibleWidth);
})

LoopScrollRect::LoopScrollRect() {
    SetFrameHooks(kLateUpdate);
}

void LoopScrollRect::Awake() {
    UIBehaviour::Awake();
    // Read once, here. With both axes switched on, which is the default, the list counts as
    // horizontal.
    directionSign = m_Horizontal ? 1 : -1;
    // The holder is switched off before the template moves in, so the template's hooks do not run twice.
    m_PoolHolder = KestroEngine::CreateUiObject("_pool", transform());
    m_PoolHolder->SetActive(false);
    if (!cellTemplate) {
        // The refills need the template: without one the list stays empty.
        KestroEngine::Log::Error("[LoopScrollRect] need cell template: " + Path());
        return;
    }
    // The template itself sits under the inactive holder from now on, so it is never shown as a
    // cell.
    cellTemplate->transform().SetParent(&m_PoolHolder->transform(), true);
    // Emplaced only when there is a template; until then the optional stays empty and pooledCount
    // answers 0. The callbacks capture this, which holds because the pool is a member. No reset
    // action is given.
    m_poolItem.emplace(
        poolSize, [this] { return CreateCell(); }, ObjectPool<Ref<SceneObject>>::ResetAction{},
        [this](Ref<SceneObject> cell, bool taken) { ReturnCell(cell, taken); });
}

Ref<KestroEngine::SceneObject> LoopScrollRect::CreateCell() {
    // The template or the holder may have been destroyed since Awake; the caller then gets an
    // empty reference and must test it.
    if (!cellTemplate || !m_PoolHolder) return {};
    // Cloned under the inactive holder, so the clone wakes only when it joins the content.
    Ref<SceneObject> clone = KestroEngine::Instantiate(*cellTemplate, &m_PoolHolder->transform(), false);
    // The script gets the pool's current count, or 0 while the pool is not set, together with the
    // new clone.
    if (onCreate)
        KestroLua::RaiseLogged("LoopScrollRect onCreate: ", onCreate, m_poolItem ? m_poolItem->curCount() : 0,
                               clone.get());
    return clone;
}

// Takes a cell back. The taken flag says whether the pool kept it: a kept cell is parked under the
// holder, a refused one is parked and then destroyed.
void LoopScrollRect::ReturnCell(const Ref<SceneObject>& cell, bool taken) {
    if (!cell) return;
    // With the holder gone there is nowhere to park the cell, so it is destroyed whatever the pool
    // decided.
    if (!m_PoolHolder) {
        KestroEngine::Destroy(cell.get());
        return;
    }
    cell->SetActive(false);
    // Either way the cell leaves the content now; one the pool refused goes at the end of the frame.
    cell->transform().SetParent(&m_PoolHolder->transform(), false);
    if (!taken) KestroEngine::Destroy(cell.get());
}

RectTransform* LoopScrollRect::viewRect() const {
    // Looked up on first use and again whenever the cached reference no longer holds. The cache is
    // mutable, so const callers can fill it.
    if (!m_ViewRect) m_ViewRect = m_Viewport ? m_Viewport : Ref<RectTransform>(rectTransform());
    return m_ViewRect ? m_ViewRect.get() : nullptr;
}

RectTransform* LoopScrollRect::rectTransformCached() const {
    if (!m_Rect) m_Rect = Ref<RectTransform>(rectTransform());
    return m_Rect ? m_Rect.get() : nullptr;
}

Scrollbar* LoopScrollRect::horizontalScrollbar() const {
    return m_HorizontalScrollbar ? m_HorizontalScrollbar.get() : nullptr;
}
Scrollbar* LoopScrollRect::verticalScrollbar() const {
    return m_VerticalScrollbar ? m_VerticalScrollbar.get() : nullptr;
}

void LoopScrollRect::setViewport(Ref<RectTransform> v) {
    m_Viewport = std::move(v);
    m_ViewRect = {};  // the cached view follows the new viewport
    SetDirtyCaching();
}

// Removes the old listener before adding a new one, so repeated calls with true leave one listener
// per bar. The lambdas capture this, which is why OnDisable must call this with false.
void LoopScrollRect::Listen(bool on) {
    if (Scrollbar* h = horizontalScrollbar()) {
        h->onValueChanged().RemoveListener(m_HorizontalListener);
        m_HorizontalListener = 0;
        if (on)
            m_HorizontalListener =
                h->onValueChanged().AddListener([this](float v) { setHorizontalNormalizedPosition(v); });
    }
    if (Scrollbar* v = verticalScrollbar()) {
        v->onValueChanged().RemoveListener(m_VerticalListener);
        m_VerticalListener = 0;
        if (on)
            m_VerticalListener =
                v->onValueChanged().AddListener([this](float x) { setVerticalNormalizedPosition(x); });
    }
}

void LoopScrollRect::setHorizontalScrollbar(Ref<Scrollbar> bar) {
    const bool listening = isActiveAndEnabled();
    // The stored id belongs to the old bar's event, so the listener has to come off before the
    // reference is replaced. Listen covers both bars, so the other one is taken off and connected
    // again too. While disabled there is nothing to move, and OnEnable connects the new bar.
    if (listening) Listen(false);
    m_HorizontalScrollbar = std::move(bar);
    if (listening) Listen(true);
    SetDirtyCaching();
}

void LoopScrollRect::setVerticalScrollbar(Ref<Scrollbar> bar) {
    const bool listening = isActiveAndEnabled();
    if (listening) Listen(false);
    m_VerticalScrollbar = std::move(bar);
    if (listening) Listen(true);
    SetDirtyCaching();
}

void LoopScrollRect::setHorizontalScrollbarVisibility(ScrollbarVisibility v) {
    m_HorizontalScrollbarVisibility = v;
    // Visibility decides the expand flags, which are computed only in the Prelayout step, so a
    // layout mark alone would keep the old ones.
    SetDirtyCaching();
}
void LoopScrollRect::setVerticalScrollbarVisibility(ScrollbarVisibility v) {
    m_VerticalScrollbarVisibility = v;
    SetDirtyCaching();
}
void LoopScrollRect::setHorizontalScrollbarSpacing(float v) {
    m_HorizontalScrollbarSpacing = v;
    // Spacing is read directly during layout, so marking the layout is enough.
    SetDirty();
}
void LoopScrollRect::setVerticalScrollbarSpacing(float v) {
    m_VerticalScrollbarSpacing = v;
    SetDirty();
}

bool LoopScrollRect::IsActive() const {
    // Without content the component counts as inactive, which also turns SetDirty and
    // SetDirtyCaching into no-ops.
    return UIBehaviour::IsActive() && m_Content;
}

void LoopScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    Listen(true);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
}

void LoopScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    Listen(false);
    // Makes EnsureLayoutHasRebuilt force a fresh rebuild after the next enable instead of relying
    // on old bounds.
    m_HasRebuiltLayout = false;
    m_Tracker.Clear();
    m_Velocity = Vector2::zero();
    // Marks the layout only if the object stays active, that is, when just this component is
    // switched off.
    if (SceneObject* o = sceneObject(); o && o->activeInHierarchy())
        if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
    UIBehaviour::OnDisable();
}

void LoopScrollRect::Rebuild(KestroEngine::CanvasUpdate executing) {
    // Must come before the layout passes, which read the cached flags and thicknesses.
    if (executing == KestroEngine::CanvasUpdate::Prelayout) UpdateCachedData();
    if (executing == KestroEngine::CanvasUpdate::PostLayout) {
        // Passes false, so no cells are added or removed inside a rebuild. Bounds come first
        // because the bars are updated from them.
        UpdateBounds(false);
        UpdateScrollbars(Vector2::zero());
        UpdatePrevData();
        m_HasRebuiltLayout = true;
    }
}

// Works out whether each bar may shrink the view. This needs the view and the bars that exist to
// be direct children of this object, because the layout passes place them relative to it. With no
// viewport set, the view is this object's own rectangle, the test fails and nothing expands.
void LoopScrollRect::UpdateCachedData() {
    SceneObject* self = sceneObject();
    auto childOfSelf = [&](const RectTransform* rt) {
        return rt && rt->parent() && rt->parent()->sceneObject() == self;
    };
    m_HorizontalScrollbarRect = horizontalScrollbar() ? Ref(horizontalScrollbar()->rectTransform()) : nullptr;
    m_VerticalScrollbarRect = verticalScrollbar() ? Ref(verticalScrollbar()->rectTransform()) : nullptr;
    RectTransform* hRect = m_HorizontalScrollbarRect ? m_HorizontalScrollbarRect.get() : nullptr;
    RectTransform* vRect = m_VerticalScrollbarRect ? m_VerticalScrollbarRect.get() : nullptr;
    const bool allChildren =
        childOfSelf(viewRect()) && (!hRect || childOfSelf(hRect)) && (!vRect || childOfSelf(vRect));
    m_HSliderExpand = allChildren && hRect &&
                      m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = allChildren && vRect &&
                      m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_HSliderHeight = hRect ? hRect->rect().height : 0;
    m_VSliderWidth = vRect ? vRect->rect().width : 0;
}

void LoopScrollRect::EnsureLayoutHasRebuilt() {
    // The second test keeps a call made during a layout rebuild from starting another canvas
    // update inside it.
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        KestroEngine::Canvas::ForceUpdateCanvases();
}

void LoopScrollRect::SetLayoutHorizontal() {
    // Cleared here only; SetLayoutVertical adds the bars to the same tracker afterwards.
    m_Tracker.Clear();
    RectTransform* view = viewRect();
    if (!view) return;
    auto recompute = [this, view] {
        m_ViewBounds = KestroEngine::ScrollMotion::GetViewBounds(*view);
        m_ContentBounds = GetBounds();
    };
    if (m_HSliderExpand || m_VSliderExpand) {
        m_Tracker.Add(this, view,
                      DrivenTransformProperties::Anchors | DrivenTransformProperties::SizeDelta |
                          DrivenTransformProperties::AnchoredPosition);
        // Starts with the view filling its parent, so the first measurement is made as if no bar
        // took space. The space for each bar is then taken off step by step.
        view->setAnchorMin(Vector2::zero());
        view->setAnchorMax(Vector2::one());
        view->setSizeDelta(Vector2::zero());
        view->setAnchoredPosition(Vector2::zero());
        if (RectTransform* c = content()) LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        recompute();
    }
    if (m_VSliderExpand && vScrollingNeeded()) {
        // The anchors are stretched, so sizeDelta is the difference from the parent: a bar 20 wide
        // with spacing 4 gives -24, and a 300 wide parent leaves 276. The content is laid out
        // again because a narrower view can change its height.
        view->setSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->sizeDelta().y});
        if (RectTransform* c = content()) LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        recompute();
    }
    if (m_HSliderExpand && hScrollingNeeded()) {
        view->setSizeDelta({view->sizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
        recompute();
    }
    // The horizontal bar may have made the vertical one necessary. Content 195 high fits a 200
    // high view but not the 190 left by a 10 high bar. An x of 0 with a negative y means that only
    // the height has been reduced so far.
    if (m_VSliderExpand && vScrollingNeeded() && view->sizeDelta().x == 0 && view->sizeDelta().y < 0)
        view->setSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->sizeDelta().y});
}

void LoopScrollRect::SetLayoutVertical() {
    // The bars are placed before the bounds are taken again. The last width change in
    // SetLayoutHorizontal is not followed by a measurement, so this one picks it up.
    UpdateScrollbarLayout();
    if (RectTransform* view = viewRect()) m_ViewBounds = KestroEngine::ScrollMotion::GetViewBounds(*view);
    m_ContentBounds = GetBounds();
}

void LoopScrollRect::UpdateScrollbarLayout() {
    // The flags work crosswise: the vertical bar's flag adjusts the horizontal bar. That bar spans
    // the full width and gives up the corner only while vertical scrolling is needed. Only its x
    // values are driven; the y values are written back unchanged.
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
    // The same for the vertical bar, with the axes swapped.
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

void LoopScrollRect::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LoopScrollRect::SetDirtyCaching() {
    if (!IsActive()) return;
    // Registering brings the Prelayout step round again, which refreshes the cached bar data
    // before the layout uses it.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}
