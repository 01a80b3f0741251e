/*
 * Declares a component that answers layout queries from plain stored fields. LayoutUtility
 * compares its answers with those of the other elements on the object, and LayoutGroup asks it
 * whether to skip the object.
 */
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

// Overrides the layout sizes of its object; -1 leaves a size to the other elements.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    KESTRO_COMPONENT(LayoutElement)

public:
    LayoutElement() = default;

    // LayoutGroup heeds this only while the component is active and enabled.
    bool ignoreLayout() const override { return m_IgnoreLayout; }
    void setIgnoreLayout(bool v);

    // Nothing to calculate: the sizes are set from outside, not summed from children.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return m_MinWidth; }
    void setMinWidth(float v);
    float minHeight() const override { return m_MinHeight; }
    void setMinHeight(float v);
    float preferredWidth() const override { return m_PreferredWidth; }
    void setPreferredWidth(float v);
    float preferredHeight() const override { return m_PreferredHeight; }
    void setPreferredHeight(float v);
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void setFlexibleWidth(float v);
    float flexibleHeight() const override { return m_FlexibleHeight; }
    void setFlexibleHeight(float v);
    int layoutPriority() const override { return m_LayoutPriority; }
    void setLayoutPriority(int v);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    // Marks the layout around this element for a rebuild.
    void SetDirty();

private:
    bool m_IgnoreLayout = false;
    // Negative sizes are skipped one property at a time, so setting only minWidth leaves the other
    // five to lower priorities.
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;
    // Above the 0 that LayoutGroup reports, so a minWidth of 100 here wins even over a group's
    // 200.
    int m_LayoutPriority = 1;
};

}  // namespace KestroEngine
