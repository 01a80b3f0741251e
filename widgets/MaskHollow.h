#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Image.h"
#include "widgets/UIAction.h"

// A screen-dimming mask with a rectangular hole (a spotlight over one control): it covers the view and
// blocks touches everywhere but inside the hole, where they reach what lies below. It sits on a
// full-screen canvas, anchored at the screen centre and unscaled, so its local units are centre-origin
// canvas units, the units of the hole.
class MaskHollow : public KestroEngine::Image {
    KESTRO_COMPONENT(MaskHollow)

public:
    MaskHollow();

    int viewWidth = 1280;
    int viewHeight = 720;
    // Fills the hole too, clear at its centre and the mask colour at its edges.
    bool gradient = false;
    // Called when a touch or mouse button goes down / up inside the hole, whatever it hits below.
    UIAction onHollowDown;
    UIAction onHollowUp;

    const KestroEngine::Rect& hollowRect() const noexcept { return m_hollowRect; }
    // A different value is stored and rebuilds the mesh; an equal one does nothing.
    void setHollowRect(const KestroEngine::Rect& r);

    // Valid (blocking) everywhere except inside the hole.
    bool IsRaycastLocationValid(const KestroEngine::Vector2& screenPoint,
                                const KestroEngine::Camera* eventCamera) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;

private:
    KestroEngine::Rect m_hollowRect;
};
