/*
 * Marks the vertices of the graphic on the same object as dirty whenever the effect is switched on
 * or off.
 */
#include "engine/ui/MeshModifier.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(BaseMeshEffect, &UIBehaviour::StaticType(), [](auto&) {})

Graphic* BaseMeshEffect::graphic() const {
    return sceneObject() ? sceneObject()->GetComponent<Graphic>() : nullptr;
}

// Does nothing when the object has no graphic, so effects may call it freely.
void BaseMeshEffect::SetGraphicDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() {
    SetGraphicDirty();
}
void BaseMeshEffect::OnDisable() {
    SetGraphicDirty();
}

}  // namespace KestroEngine
