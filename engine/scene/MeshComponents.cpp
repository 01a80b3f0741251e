/*
 * Registers the mesh filter and mesh renderer types, and takes the renderer's bounds from the
 * filter beside it.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(MeshFilter, &Component::StaticType(), [](auto& t) {
    t.Property("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::setSharedMesh);
})
KESTRO_DEFINE_TYPE(MeshRenderer, &Renderer::StaticType(), [](auto&) {})

Bounds MeshRenderer::localBounds() const {
    // Without an object, a filter or a mesh the result is a default Bounds, not an error.
    const SceneObject* object = sceneObject();
    const MeshFilter* filter = object ? object->GetComponent<MeshFilter>() : nullptr;
    return filter && filter->sharedMesh() ? filter->sharedMesh()->bounds() : Bounds();
}

}  // namespace KestroEngine
