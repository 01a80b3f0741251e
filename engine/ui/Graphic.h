#pragma once

#include "engine/assets/Material.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasElement.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Camera;
class Canvas;
class VertexHelper;

// Something a canvas draws. A graphic builds its mesh in OnPopulateMesh (a quad over its rectangle by
// default), lets the mesh modifiers on its object rework it, and hands it to its canvas renderer. Changes
// mark it dirty; the canvas update registry rebuilds it once, late in the frame.
class Graphic : public UIBehaviour, public ICanvasElement, public ICanvasRaycastFilter {
    KESTRO_COMPONENT(Graphic)

public:
    ~Graphic() override;

    const Color& color() const noexcept { return m_Color; }
    virtual void setColor(const Color& c);
    bool raycastTarget() const noexcept { return m_RaycastTarget; }
    void setRaycastTarget(bool v) noexcept { m_RaycastTarget = v; }
    bool maskable() const noexcept { return m_Maskable; }
    void setMaskable(bool v);
    const Ref<Material>& material() const noexcept { return m_Material; }
    virtual void setMaterial(Ref<Material> m);

    CanvasRenderer& canvasRenderer() noexcept { return m_Renderer; }
    const CanvasRenderer& canvasRenderer() const noexcept { return m_Renderer; }
    // The nearest enabled canvas at or above this graphic.
    Canvas* canvas() const;

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool verticesDirty() const noexcept { return m_VertsDirty; }

    // ICanvasElement
    void Rebuild(CanvasUpdate update) override;
    Transform* elementTransform() const override { return transform(); }
    bool IsElementDestroyed() const override { return IsDestroyed(); }

    // Whether a raycast at the screen point hits this graphic, given the filters on its object and above it
    // (its rectangle is tested by the raycaster).
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;
    // The graphic's own shape test; true by default.
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

    Rect GetPixelAdjustedRect() const;
    Vector2 PixelAdjustPoint(const Vector2& point) const;
    virtual void SetNativeSize() {}

    // Transitions are instant in a headless engine: the renderer takes the target at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Renderer alpha times the canvas groups' alpha.
    float inheritedAlpha() const;

    // Runs the mesh build now (for tests and tools reading the mesh at once).
    void ForceUpdateGeometry() { UpdateGeometry(); }

protected:
    Graphic() = default;

    // Fills the mesh; the default is a quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override;
    void OnCanvasHierarchyChanged() override;

    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
    bool m_Maskable = true;
    Ref<Material> m_Material;

private:
    CanvasRenderer m_Renderer;
    bool m_VertsDirty = false;
    bool m_MaterialDirty = false;
};

}  // namespace KestroEngine
