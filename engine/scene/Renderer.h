#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"

namespace KestroEngine {

// Something drawn in the scene. Nothing is rasterised: a renderer is its material, its place in the
// draw order (sorting layer, then sorting order within it) and its bounds. Each frame, after the cameras
// have moved, enabled renderers are tested against the enabled cameras (RendererVisibility); a change
// tells the components of the renderer's object through OnBecameVisible / OnBecameInvisible.
class Renderer : public Behaviour {
    KESTRO_COMPONENT(Renderer)

public:
    Renderer() = default;
    ~Renderer() override;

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

    // Bounds of what it draws in its object's space; a point at the origin when it draws no mesh.
    virtual Bounds localBounds() const { return {}; }
    // The local bounds carried into world space (the box around the moved box).
    Bounds bounds() const;
    // Seen by some enabled camera at the last visibility pass.
    bool isVisible() const noexcept { return m_visible; }

    enum class ShadowCastingMode { Off = 0, On = 1 };
    ShadowCastingMode shadowCastingMode() const noexcept { return m_shadowCastingMode; }
    void setShadowCastingMode(ShadowCastingMode mode) noexcept { m_shadowCastingMode = mode; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RendererVisibility;

    Ref<Material> m_sharedMaterial;
    bool m_ownsMaterial = false;
    int m_sortingLayerID = 0;
    int m_sortingOrder = 0;
    ShadowCastingMode m_shadowCastingMode = ShadowCastingMode::On;
    bool m_visible = false;
    int m_visibilitySlot = -1;  // place in the visibility list while enabled
};

}  // namespace KestroEngine
