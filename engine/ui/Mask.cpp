/*
 * Tells the graphic on the same object to refresh its material when masking changes, and filters
 * raycasts by the rectangle. The graphic is looked up on each call, so it may be added or removed
 * at any time.
 */
#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Mask, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::setShowMaskGraphic);
})

Graphic* Mask::graphic() const {
    return sceneObject() ? sceneObject()->GetComponent<Graphic>() : nullptr;
}

// An active mask without a graphic counts as disabled.
bool Mask::MaskEnabled() const {
    return IsActive() && graphic();
}

void Mask::setShowMaskGraphic(bool v) {
    if (m_ShowMaskGraphic == v) return;
    m_ShowMaskGraphic = v;
    if (Graphic* g = graphic()) g->SetMaterialDirty();
}

bool Mask::IsRaycastLocationValid(const Vector2& sp, const Camera* cam) const {
    // A disabled mask must let every point through; false would block raycasts.
    if (!isActiveAndEnabled()) return true;
    const RectTransform* rt = rectTransform();
    // Tests the rectangle, not the graphic's drawn shape.
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, sp, cam);
}

void Mask::OnEnable() {
    if (Graphic* g = graphic()) g->SetMaterialDirty();
}

void Mask::OnDisable() {
    if (Graphic* g = graphic()) g->SetMaterialDirty();
}

}  // namespace KestroEngine
