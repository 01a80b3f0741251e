/*
 * Gathers the children a layout group places, holds the totals it reports, and converts positions
 * measured from the top-left corner into anchored positions. In a rebuild the horizontal
 * calculation collects the children first, and the placement calls then act on them. Changes to
 * settings, children or size lead back to LayoutRebuilder, which queues the next rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(LayoutGroup, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("padding", &LayoutGroup::padding, &LayoutGroup::setPadding);
    t.Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment);
})

void LayoutGroup::setPadding(const RectOffset& p) {
    if (m_Padding == p) return;
    m_Padding = p;
    SetDirty();
}

// Alignment only affects GetStartOffset, so a change moves the content without altering the
// totals.
void LayoutGroup::setChildAlignment(TextAnchor a) {
    if (m_ChildAlignment == a) return;
    m_ChildAlignment = a;
    SetDirty();
}

// A derived class that overrides this must still call it before it uses m_RectChildren, because
// the list is filled nowhere else in this class.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list holds raw pointers from the previous calculation, so it is emptied before any early
    // return.
    m_RectChildren.clear();
    const RectTransform* self = rectTransform();
    if (!self) return;
    for (auto& child : self->childObjects()) {
        if (child->IsDestroyed() || !child->activeInHierarchy()) continue;
        auto* rt = dynamic_cast<RectTransform*>(&child->transform());
        if (!rt) continue;
        bool ignored = false;
        // One enabled ignorer that answers true is enough to leave the child out, whatever the
        // others say.
        for (auto& c : child->components())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get());
                ig && c->isActiveAndEnabled() && ig->ignoreLayout())
                ignored = true;
        if (!ignored) m_RectChildren.push_back(rt);
    }
    // Cleared once per rebuild, before either axis is placed. Clearing in the vertical calculation
    // instead would drop what the horizontal placement had just added.
    m_Tracker.Clear();
}

// Shares out the space left after content and padding. With a width of 200, left and right padding
// of 10 each, content of 100 and an alignment fraction of 0.5, the surplus is 80 and the start is
// 10 + 40 = 50. If the content does not fit, the surplus is negative and the start moves back: a
// width of 100 gives 10 - 10 = 0.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const float required = requiredSpaceWithoutPadding + padding;
    const RectTransform* self = rectTransform();
    const float available = self ? self->rect().size()[axis] : 0.0f;
    const float surplus = available - required;
    const float start = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMinSize[axis] = totalMin;
    m_TotalPreferredSize[axis] = totalPreferred;
    m_TotalFlexibleSize[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos) {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float scaleFactor) {
    // Names only the position on this axis, as the other axis is placed by its own call.
    m_Tracker.Add(
        this, &rect,
        DrivenTransformProperties::Anchors | (axis == 0 ? DrivenTransformProperties::AnchoredPositionX
                                                        : DrivenTransformProperties::AnchoredPositionY));
    // Children hang from the top-left corner: x grows right, y grows down.
    if (!(rect.anchorMin() == Vector2::up())) rect.setAnchorMin(Vector2::up());
    if (!(rect.anchorMax() == Vector2::up())) rect.setAnchorMax(Vector2::up());
    Vector2 a = rect.anchoredPosition();
    const float size = rect.sizeDelta()[axis];
    // Converts the child's near edge into its pivot position. With pos 10, size 100, scale 1 and a
    // pivot of 0.25 on both axes, x is 10 + 25 = 35. For y the pivot is measured from the bottom,
    // so 75 lies above it and the result is -10 - 75 = -85.
    a[axis] = axis == 0 ? pos + size * rect.pivot()[axis] * scaleFactor
                        : -pos - size * (1.0f - rect.pivot()[axis]) * scaleFactor;
    rect.setAnchoredPosition(a);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size,
                                             float scaleFactor) {
    Vector2 sd = rect.sizeDelta();
    // A size that already matches is not written again; the positioning call below sets the
    // anchors in either case.
    if (sd[axis] != size) {
        // Anchors first, so the size delta is the size.
        if (!(rect.anchorMin() == Vector2::up())) rect.setAnchorMin(Vector2::up());
        if (!(rect.anchorMax() == Vector2::up())) rect.setAnchorMax(Vector2::up());
        sd[axis] = size;
        rect.setSizeDelta(sd);
    }
    SetChildAlongAxisWithScale(rect, axis, pos, scaleFactor);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Does not use SetDirty, whose IsActive() test could stop the mark for a group that is being
// switched off. Only the object itself has to be active.
void LayoutGroup::OnDisable() {
    m_Tracker.Clear();
    if (SceneObject* o = sceneObject(); o && o->activeInHierarchy())
        if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // Our own placement of children changes our size only through the layout pass, which needs no new mark.
    if (CanvasUpdateRegistry::IsRebuildingLayout()) return;
    SetDirty();
}

}  // namespace KestroEngine
