/*
 * Declares a layout controller that drives its own size, with a separate fit mode for each axis
 * and hooks that request a new layout when it is enabled or its rectangle changes.
 */
#pragma once

#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

// Sizes its own rectangle to its layout minimum or preferred size, keeping the anchors.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
    KESTRO_COMPONENT(ContentSizeFitter)

public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;

    FitMode horizontalFit() const noexcept { return m_HorizontalFit; }
    void setHorizontalFit(FitMode m);
    FitMode verticalFit() const noexcept { return m_VerticalFit; }
    void setVerticalFit(FitMode m);

    // Call before SetLayoutVertical: this step also resets the tracker for both axes.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // axis 0 horizontal, 1 vertical.
    virtual void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    // Records which size components the fitter currently drives; filled per axis during layout and
    // cleared on disable.
    DrivenRectTransformTracker m_Tracker;

private:
    // With both axes unconstrained by default, a new fitter leaves its rectangle alone until a
    // mode is set.
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

}  // namespace KestroEngine
