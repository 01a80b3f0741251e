/*
 * Lays out a row or a column with one pair of routines that serve both axes. CalcAlongAxis gathers
 * the children's sizes into totals and stores them through SetLayoutInputForAxis;
 * SetChildrenAlongAxis reads those totals back to share out the real size and place the children.
 * An axis therefore needs its totals calculated before its children are set. Both routines take
 * child sizes from GetChildSizes, which keeps the totals and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Serialization.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(HorizontalOrVerticalLayoutGroup, &LayoutGroup::StaticType(), [](auto& t) {
    using G = HorizontalOrVerticalLayoutGroup;
    t.Property("spacing", &G::spacing, &G::setSpacing);
    t.Property("childForceExpandWidth", &G::childForceExpandWidth, &G::setChildForceExpandWidth);
    t.Property("childForceExpandHeight", &G::childForceExpandHeight, &G::setChildForceExpandHeight);
    t.Property("childControlWidth", &G::childControlWidth, &G::setChildControlWidth);
    t.Property("childControlHeight", &G::childControlHeight, &G::setChildControlHeight);
    t.Property("childScaleWidth", &G::childScaleWidth, &G::setChildScaleWidth);
    t.Property("childScaleHeight", &G::childScaleHeight, &G::setChildScaleHeight);
})
KESTRO_DEFINE_TYPE(HorizontalLayoutGroup, &HorizontalOrVerticalLayoutGroup::StaticType(), [](auto&) {})
KESTRO_DEFINE_TYPE(VerticalLayoutGroup, &HorizontalOrVerticalLayoutGroup::StaticType(), [](auto&) {})

namespace {
template <class T>
void Store(T& field, T v, HorizontalOrVerticalLayoutGroup&, bool& changed) {
    // Compared before the write, so that the setters below mark the layout dirty only on a real
    // change.
    changed = field != v;
    field = v;
}
}  // namespace

#define KESTRO_GROUP_SETTER(name, field, Type)           \
    void HorizontalOrVerticalLayoutGroup::name(Type v) { \
        bool changed = false;                            \
        Store(field, v, *this, changed);                 \
        if (changed) SetDirty();                         \
    }
KESTRO_GROUP_SETTER(setSpacing, m_Spacing, float)
KESTRO_GROUP_SETTER(setChildForceExpandWidth, m_ChildForceExpandWidth, bool)
KESTRO_GROUP_SETTER(setChildForceExpandHeight, m_ChildForceExpandHeight, bool)
KESTRO_GROUP_SETTER(setChildControlWidth, m_ChildControlWidth, bool)
KESTRO_GROUP_SETTER(setChildControlHeight, m_ChildControlHeight, bool)
KESTRO_GROUP_SETTER(setChildScaleWidth, m_ChildScaleWidth, bool)
KESTRO_GROUP_SETTER(setChildScaleHeight, m_ChildScaleHeight, bool)
#undef KESTRO_GROUP_SETTER

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step runs before the children are measured; the vertical input overrides go
    // straight to CalcAlongAxis.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        // A child whose size is not controlled counts with its present size as both minimum and
        // preferred, so the group never plans to squeeze it.
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows with the surplus while their own size
    // stays.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True on the cross axis: for a row that is axis 1, for a column axis 0.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_RectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float s = child->localScale()[axis];
            min *= s, preferred *= s, flexible *= s;
        }
        if (alongOtherAxis) {
            // Across, the largest child decides: padding 20 with children of 50 and 80 gives 100.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Along the stack, sizes add up: padding 20, spacing 10 and children of 50 and 80 give
            // 170, and dropping the last spacing below leaves 160.
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // With no children no spacing was added, so the total must stay at the bare padding.
    if (!alongOtherAxis && !m_RectChildren.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // A child may prefer less than its minimum; this keeps the range used for interpolation in
    // SetChildrenAlongAxis from turning negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const float size = self->rect().size()[axis];
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : m_RectChildren) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->localScale()[axis] : 1.0f;
            // With size 200 and padding 20, a child with minimum 50 and preferred 100 gets 100, or
            // the full inner 180 if it is flexible. A minimum above the inner size wins and
            // overflows.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(*child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside its slot: 100 in a slot of 180 at
                // alignment 0.5 moves by 40.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxisWithScale(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Without flexible children the surplus stays empty and the block is aligned as a whole;
        // padding is taken off because GetStartOffset is given the content size alone. Otherwise
        // the surplus is split per flexible unit: 60 over a total of 3 gives 20, so a child with
        // flexible 2 grows by 40.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Places the size between the total minimum and preferred: 150 between 100 and 200 gives 0.5,
    // so a child with 40 and 80 gets 60. Equal totals would divide by zero; the factor then stays
    // 0 and children start from their minimum.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : m_RectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxisWithScale(*child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled slot, not by the child's own size, so an uncontrolled child in a
        // larger slot keeps the space around it.
        pos += childSize * scale + m_Spacing;
    }
}

}  // namespace KestroEngine
