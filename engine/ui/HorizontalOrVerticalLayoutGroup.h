/*
 * Declares the shared base of the row and column groups, which holds the settings and the layout
 * code, and the two concrete groups. These add no state: each override passes an axis, 0 for width
 * or 1 for height, and a fixed flag for its stacking direction.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace KestroEngine {

// Places children in one row or column with a spacing. With `childControl*`, the group sets the children's
// sizes from their layout sizes (minimum, then preferred, then flexible share of the surplus); with
// `childForceExpand*`, every child takes part in the surplus.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    KESTRO_COMPONENT(HorizontalOrVerticalLayoutGroup)

public:
    float spacing() const noexcept { return m_Spacing; }
    void setSpacing(float v);
    bool childForceExpandWidth() const noexcept { return m_ChildForceExpandWidth; }
    void setChildForceExpandWidth(bool v);
    bool childForceExpandHeight() const noexcept { return m_ChildForceExpandHeight; }
    void setChildForceExpandHeight(bool v);
    bool childControlWidth() const noexcept { return m_ChildControlWidth; }
    void setChildControlWidth(bool v);
    bool childControlHeight() const noexcept { return m_ChildControlHeight; }
    void setChildControlHeight(bool v);
    bool childScaleWidth() const noexcept { return m_ChildScaleWidth; }
    void setChildScaleWidth(bool v);
    bool childScaleHeight() const noexcept { return m_ChildScaleHeight; }
    void setChildScaleHeight(bool v);

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    // Children are stacked along the axis when `isVertical` agrees with axis 1; otherwise the axis
    // is the cross one and the largest child decides.
    void CalcAlongAxis(int axis, bool isVertical);
    // Along the stacking axis this uses the totals CalcAlongAxis stored for the same axis, so it
    // must run after it.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Gives sizes before scaling; the callers apply the child's local scale.
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float m_Spacing = 0;
    // On by default, so children without a flexible size of their own share the surplus equally.
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    // When off, a scaled child still takes the space of its unscaled size.
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    KESTRO_COMPONENT(HorizontalLayoutGroup)

public:
    HorizontalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    KESTRO_COMPONENT(VerticalLayoutGroup)

public:
    VerticalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    // Width is the cross axis of a column, so each child is fitted to it alone instead of sharing
    // it.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace KestroEngine
