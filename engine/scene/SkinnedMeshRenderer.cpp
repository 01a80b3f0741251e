/*
 * Presents the renderer's single material and the extra ones as one list, in which index 0 is the
 * base class's shared material.
 */
#include "engine/scene/SkinnedMeshRenderer.h"

#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(SkinnedMeshRenderer, &Renderer::StaticType(), [](auto& t) {
    t.Property("sharedMesh", &SkinnedMeshRenderer::sharedMesh, &SkinnedMeshRenderer::setSharedMesh);
    t.Property("sharedMaterials", &SkinnedMeshRenderer::sharedMaterials,
               &SkinnedMeshRenderer::setSharedMaterials);
    t.Property("bones", &SkinnedMeshRenderer::bones, &SkinnedMeshRenderer::setBones);
    t.Property("rootBone", &SkinnedMeshRenderer::rootBone, &SkinnedMeshRenderer::setRootBone);
})

std::vector<Ref<Material>> SkinnedMeshRenderer::sharedMaterials() const {
    // A null first material is kept as an entry when extras exist, so the others keep their
    // indices.
    if (!sharedMaterial() && m_extraMaterials.empty()) return {};
    std::vector<Ref<Material>> out{sharedMaterial()};
    out.insert(out.end(), m_extraMaterials.begin(), m_extraMaterials.end());
    return out;
}

void SkinnedMeshRenderer::setSharedMaterials(std::vector<Ref<Material>> materials) {
    setSharedMaterial(materials.empty() ? nullptr : materials.front());
    // An empty input has no begin() + 1, so the empty range at end() is used to clear the extras.
    m_extraMaterials.assign(materials.empty() ? materials.end() : materials.begin() + 1, materials.end());
}

}  // namespace KestroEngine
