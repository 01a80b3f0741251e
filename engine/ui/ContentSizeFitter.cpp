/*
 * Resizes the component's own rectangle to the minimum or preferred size that LayoutUtility
 * reports, one axis at a time. Changing a mode only marks the layout for rebuild; the sizes are
 * applied when SetLayoutHorizontal and then SetLayoutVertical are called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(ContentSizeFitter, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::setHorizontalFit);
    t.Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::setVerticalFit);
})

void ContentSizeFitter::setHorizontalFit(FitMode m) {
    if (m_HorizontalFit == m) return;
    m_HorizontalFit = m;
    SetDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode m) {
    if (m_VerticalFit == m) return;
    m_VerticalFit = m;
    SetDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() {
    // Cleared only in the horizontal step, which has to come first: clearing in the vertical step
    // would drop the width entry just added.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(1);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const FitMode fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Returns before the tracker is touched, so an unconstrained axis is neither claimed as driven
    // nor resized.
    if (fit == FitMode::Unconstrained) return;
    m_Tracker.Add(this, rt,
                  axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                               : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
    // Resizing during layout can come back here through OnRectTransformDimensionsChange; the check
    // keeps the fitter from marking itself again for its own change.
    if (!IsActive() || CanvasUpdateRegistry::IsRebuildingLayout()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Gives up the driven sizes and requests a layout without them, but only if the object itself is
// still active in the hierarchy.
void ContentSizeFitter::OnDisable() {
    m_Tracker.Clear();
    if (SceneObject* o = sceneObject(); o && o->activeInHierarchy())
        if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace KestroEngine
