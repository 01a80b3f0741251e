#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

// Sizes its rect to the bounds of its active children and mirrors the size into the layout element on its
// object, so that a layout group above places it at that size.
class RectSizeFitter : public KestroEngine::UIBehaviour,
                       public KestroEngine::ILayoutController,
                       public KestroEngine::ICanvasElement {
    KESTRO_COMPONENT(RectSizeFitter)

public:
    RectSizeFitter() = default;

    bool horizontal = true;
    bool vertical = true;

    // Sizes the fitted axes to the children's bounds plus the extra and mirrors them into the element.
    void Fitter(float extraX, float extraY);
    // Preferred sizes of the fitted axes; nothing without a layout element.
    void SetLayoutElement(float x, float y);
    KestroEngine::RectTransform* cacheRectTransform();
    KestroEngine::LayoutElement* layoutElement() const noexcept { return mLayoutElement.get(); }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Rebuild(KestroEngine::CanvasUpdate executing) override;
    KestroEngine::Transform* elementTransform() const override { return transform(); }
    bool IsElementDestroyed() const override { return IsDestroyed(); }

    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void Awake() override;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }

private:
    void SetDirty();

    KestroEngine::Ref<KestroEngine::LayoutElement> mLayoutElement;
    KestroEngine::Ref<KestroEngine::RectTransform> mRectTransform;
};
