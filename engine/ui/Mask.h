#pragma once

#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Graphic;

// Clips its children to the shape of the graphic on its object; raycasts outside its rectangle miss
// everything below it.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
    KESTRO_COMPONENT(Mask)

public:
    Mask() = default;

    bool showMaskGraphic() const noexcept { return m_ShowMaskGraphic; }
    void setShowMaskGraphic(bool v);
    Graphic* graphic() const;
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_ShowMaskGraphic = true;
};

}  // namespace KestroEngine
