#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class RectTransform;

// Base of the layout groups: places the active children that do not ignore layout, and reports the
// children's total sizes as its own layout sizes.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
    KESTRO_COMPONENT(LayoutGroup)

public:
    const RectOffset& padding() const noexcept { return m_Padding; }
    void setPadding(const RectOffset& p);
    TextAnchor childAlignment() const noexcept { return m_ChildAlignment; }
    void setChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return m_TotalMinSize.x; }
    float preferredWidth() const override { return m_TotalPreferredSize.x; }
    float flexibleWidth() const override { return m_TotalFlexibleSize.x; }
    float minHeight() const override { return m_TotalMinSize.y; }
    float preferredHeight() const override { return m_TotalPreferredSize.y; }
    float flexibleHeight() const override { return m_TotalFlexibleSize.y; }
    int layoutPriority() const override { return 0; }

    // The children this group places, as found by the last horizontal calculation.
    const std::vector<RectTransform*>& rectChildren() const noexcept { return m_RectChildren; }

protected:
    LayoutGroup() = default;

    float GetTotalMinSize(int axis) const { return m_TotalMinSize[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_TotalPreferredSize[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_TotalFlexibleSize[axis]; }
    // Where content of that size starts along the axis, given the padding and the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AnchorFraction(m_ChildAlignment, axis); }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Anchors the child to the top-left corner and places it `pos` in from that corner along the axis.
    void SetChildAlongAxis(RectTransform& rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size);
    void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size, float scaleFactor);
    // Marks this group's layout for a rebuild.
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    DrivenRectTransformTracker m_Tracker;
    std::vector<RectTransform*> m_RectChildren;

private:
    Vector2 m_TotalMinSize;
    Vector2 m_TotalPreferredSize;
    Vector2 m_TotalFlexibleSize;
};

}  // namespace KestroEngine
