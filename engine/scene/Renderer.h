#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// Something drawn in the scene. Nothing is rasterised: a renderer is its material and its place in the
// draw order (sorting layer, then sorting order within it).
class Renderer : public Behaviour {
    KESTRO_COMPONENT(Renderer)

public:
    Renderer() = default;

    // The material as assigned, possibly shared with other renderers.
    const Ref<Material>& sharedMaterial() const noexcept { return m_sharedMaterial; }
    void setSharedMaterial(Ref<Material> material);
    // This renderer's own material: the shared one is copied on first use, so changes stay here; null
    // when there is no material.
    Ref<Material> material();
    void setMaterial(Ref<Material> material);
    bool HasOwnMaterial() const noexcept { return m_ownsMaterial; }

    int sortingLayerID() const noexcept { return m_sortingLayerID; }
    void setSortingLayerID(int id) noexcept { m_sortingLayerID = id; }
    int sortingOrder() const noexcept { return m_sortingOrder; }
    void setSortingOrder(int order) noexcept { m_sortingOrder = order; }

    enum class ShadowCastingMode { Off = 0, On = 1 };
    ShadowCastingMode shadowCastingMode() const noexcept { return m_shadowCastingMode; }
    void setShadowCastingMode(ShadowCastingMode mode) noexcept { m_shadowCastingMode = mode; }

private:
    Ref<Material> m_sharedMaterial;
    bool m_ownsMaterial = false;
    int m_sortingLayerID = 0;
    int m_sortingOrder = 0;
    ShadowCastingMode m_shadowCastingMode = ShadowCastingMode::On;
};

}  // namespace KestroEngine
