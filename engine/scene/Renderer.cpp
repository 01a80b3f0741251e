/*
 * Handles a renderer's material ownership and world bounds, and ties its enabled state to
 * RendererVisibility. The material stays shared until material() clones it, which m_ownsMaterial
 * records. Enabling and disabling enter and leave the visibility list, and the destructor drops
 * the raw pointer that may still wait there for the next pass.
 */
#include "engine/scene/Renderer.h"

#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/scene/RendererVisibility.h"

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
        // The clone replaces m_sharedMaterial itself, so later calls return the same copy and
        // sharedMaterial() returns it too.
        m_sharedMaterial = m_sharedMaterial->Clone();
        m_ownsMaterial = true;
    }
    return m_sharedMaterial;
}

void Renderer::setMaterial(Ref<Material> material) {
    m_sharedMaterial = std::move(material);
    m_ownsMaterial = static_cast<bool>(m_sharedMaterial);
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Transform* t = transform();
    if (!t) return local;
    const Matrix4x4& m = t->localToWorldMatrix();
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // Absolute values add up the furthest reach along each world axis: extents (2, 1, 1) turned 90
    // degrees about z become (1, 2, 1).
    world.extents = {Mathf::Abs(m.m00) * e.x + Mathf::Abs(m.m01) * e.y + Mathf::Abs(m.m02) * e.z,
                     Mathf::Abs(m.m10) * e.x + Mathf::Abs(m.m11) * e.y + Mathf::Abs(m.m12) * e.z,
                     Mathf::Abs(m.m20) * e.x + Mathf::Abs(m.m21) * e.y + Mathf::Abs(m.m22) * e.z};
    return world;
}

Renderer::~Renderer() {
    RendererVisibility::Forget(*this);
}

void Renderer::OnEnable() {
    Behaviour::OnEnable();
    RendererVisibility::Add(*this);
}

void Renderer::OnDisable() {
    RendererVisibility::Remove(*this);
    Behaviour::OnDisable();
}

}  // namespace KestroEngine
