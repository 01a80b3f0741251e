#include "engine/scene/Renderer.h"

#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Renderer, &Behaviour::StaticType(), [](auto& t) {
    t.Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial);
    t.Property("sortingLayerID", &Renderer::sortingLayerID, &Renderer::setSortingLayerID);
    t.Property("sortingOrder", &Renderer::sortingOrder, &Renderer::setSortingOrder);
})

void Renderer::setSharedMaterial(Ref<Material> material) {
    m_sharedMaterial = std::move(material);
    m_ownsMaterial = false;
}

Ref<Material> Renderer::material() {
    if (!m_sharedMaterial) return nullptr;
    if (!m_ownsMaterial) {
        m_sharedMaterial = m_sharedMaterial->Clone();
        m_ownsMaterial = true;
    }
    return m_sharedMaterial;
}

void Renderer::setMaterial(Ref<Material> material) {
    m_sharedMaterial = std::move(material);
    m_ownsMaterial = static_cast<bool>(m_sharedMaterial);
}

}  // namespace KestroEngine
