#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

// Clips the graphics below it to its rectangle (less `padding`: left, bottom, right, top), intersected with
// the rectangle masks above it. Graphics entirely outside are culled and take no raycasts.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
    KESTRO_COMPONENT(RectMask2D)

public:
    RectMask2D() = default;

    const Vector4& padding() const noexcept { return m_Padding; }
    void setPadding(const Vector4& p) noexcept { m_Padding = p; }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
    // The clip rectangle in the root canvas's space, nested masks included; false without a canvas.
    bool ComputeClipRect(Rect& out) const;
    // Sets the clipping of every maskable graphic below; the canvas update runs it each frame.
    void PerformClipping();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector4 m_Padding;
};

}  // namespace KestroEngine
