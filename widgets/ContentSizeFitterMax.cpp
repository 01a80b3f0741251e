/*
 * Replaces the per-axis fitting step of the content size fitter: it picks the minimum or preferred
 * size, caps it where a maximum applies, and writes it to the rectangle. The setters mark the
 * layout dirty so that a new maximum takes effect.
 */
#include "widgets/ContentSizeFitterMax.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

using KestroEngine::LayoutUtility;
using KestroEngine::RectTransform;

KESTRO_DEFINE_TYPE(ContentSizeFitterMax, &KestroEngine::ContentSizeFitter::StaticType(), [](auto& t) {
    t.Field("m_maxWidth", &ContentSizeFitterMax::m_maxWidth);
    t.Field("m_maxHeight", &ContentSizeFitterMax::m_maxHeight);
})

void ContentSizeFitterMax::setMaxWidth(float value) {
    m_maxWidth = value;
    SetDirty();
}

void ContentSizeFitterMax::setMaxHeight(float value) {
    m_maxHeight = value;
    SetDirty();
}

// Axis 0 is horizontal and takes the width settings; the other axis takes the height settings.
void ContentSizeFitterMax::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const FitMode fit = axis == 0 ? horizontalFit() : verticalFit();
    // Unlike the plain fitter, an unconstrained axis is fitted too: to its preferred size, uncapped.
    m_Tracker.Add(this, rect,
                  axis == 0 ? KestroEngine::DrivenTransformProperties::SizeDeltaX
                            : KestroEngine::DrivenTransformProperties::SizeDeltaY);
    float size = 0.0f;
    if (fit == FitMode::MinSize) {
        size = LayoutUtility::GetMinSize(*rect, axis);
    } else {
        size = LayoutUtility::GetPreferredSize(*rect, axis);
        const float maximum = axis == 0 ? m_maxWidth : m_maxHeight;
        // The cap only lowers: with a maximum of 300 a preferred 420 becomes 300 and a preferred
        // 200 stays. Minimum-size fitting ignores the maximum.
        if (fit == FitMode::PreferredSize && maximum > 0.0f) size = std::min(maximum, size);
    }
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}
