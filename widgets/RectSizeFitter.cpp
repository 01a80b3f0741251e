/*
 * Measures the bounds of a rect's children and writes them back as its own size and as preferred
 * sizes on the layout element found in Awake. Enabling, reparenting or a change of dimensions
 * leads to SetDirty, which queues the work; the registry and the layout system then come back
 * through Rebuild and the SetLayout methods, and these all end in Fitter.
 */
#include "widgets/RectSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/math/Bounds.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/ScreenTool.h"

using KestroEngine::RectTransform;
using KestroEngine::Vector2;

KESTRO_DEFINE_TYPE(RectSizeFitter, &KestroEngine::UIBehaviour::StaticType(), [](auto& t) {
    t.Field("horizontal", &RectSizeFitter::horizontal);
    t.Field("vertical", &RectSizeFitter::vertical);
})

RectTransform* RectSizeFitter::cacheRectTransform() {
    if (!mRectTransform) mRectTransform = KestroEngine::Ref<RectTransform>(rectTransform());
    return mRectTransform ? mRectTransform.get() : nullptr;
}

void RectSizeFitter::Awake() {
    UIBehaviour::Awake();
    if (KestroEngine::SceneObject* owner = sceneObject())
        mLayoutElement = KestroEngine::Ref<KestroEngine::LayoutElement>(
            owner->GetComponent<KestroEngine::LayoutElement>());
}

void RectSizeFitter::Fitter(float extraX, float extraY) {
    RectTransform* rect = cacheRectTransform();
    if (!rect) return;
    // Measured at zero size, so children anchored to our edges do not count our old size.
    Vector2 size = rect->sizeDelta();
    // An axis that is not fitted keeps its current size here and in the result.
    if (horizontal) size.x = 0.0f;
    if (vertical) size.y = 0.0f;
    rect->setSizeDelta(size);
    const KestroEngine::Vector3 bounds = ScreenTool::CalculateRelativeRectTransformBounds(*rect).size();
    // With only horizontal set, an old size of 200 by 50, bounds of 120 by 40 and extraX 10 give
    // 130 by 50.
    const Vector2 fitted(horizontal ? bounds.x + extraX : size.x, vertical ? bounds.y + extraY : size.y);
    if (rect->sizeDelta() != fitted) rect->setSizeDelta(fitted);
    SetLayoutElement(fitted.x, fitted.y);
}

void RectSizeFitter::SetLayoutElement(float x, float y) {
    if (!mLayoutElement) return;
    // Written only when the value differs, and only for fitted axes, so a preferred size set by
    // hand on the other axis survives.
    if (horizontal && mLayoutElement->preferredWidth() != x) mLayoutElement->setPreferredWidth(x);
    if (vertical && mLayoutElement->preferredHeight() != y) mLayoutElement->setPreferredHeight(y);
}

void RectSizeFitter::SetLayoutHorizontal() {
    // Fitter handles both enabled axes in one go, so this call also updates the height when
    // vertical is set.
    if (horizontal) Fitter(0.0f, 0.0f);
}

void RectSizeFitter::SetLayoutVertical() {
    if (vertical) Fitter(0.0f, 0.0f);
}

void RectSizeFitter::Rebuild(KestroEngine::CanvasUpdate executing) {
    Fitter(0.0f, 0.0f);
    if (executing == KestroEngine::CanvasUpdate::Prelayout) Fitter(0.0f, 0.0f);
}

void RectSizeFitter::SetDirty() {
    if (!IsActive()) return;
    RectTransform* rect = cacheRectTransform();
    if (!rect) return;
    KestroEngine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    // Fitted before the layout stage too, so a group above reads this frame's sizes, not the last ones.
    KestroEngine::CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(*this);
}

void RectSizeFitter::OnDisable() {
    // Taken out of the queue first, so that a disabled fitter is not rebuilt; the layout is still
    // marked, since the groups around it have to settle without it.
    KestroEngine::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    if (RectTransform* rect = cacheRectTransform())
        KestroEngine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    UIBehaviour::OnDisable();
}
