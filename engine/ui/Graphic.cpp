/*
 * Base for things drawn on a canvas: it turns a rectangle and colour into a mesh and hands mesh
 * and material to its renderer. Setters do not draw; they set a dirty flag and register with
 * CanvasUpdateRegistry, and Rebuild does the work in the PreRender step. Dirty requests are
 * dropped while inactive, which is why OnEnable marks everything again. Raycast decides separately
 * whether a pointer hit counts, by asking the filters on this object and its ancestors.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Graphic, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("color", &Graphic::color, &Graphic::setColor);
    t.Property("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
    t.Property("maskable", &Graphic::maskable, &Graphic::setMaskable);
    t.Property("material", &Graphic::material, &Graphic::setMaterial);
})

Graphic::~Graphic() = default;

void Graphic::setColor(const Color& c) {
    if (m_Color == c) return;
    m_Color = c;
    SetVerticesDirty();
}

void Graphic::setMaskable(bool v) {
    if (m_Maskable == v) return;
    m_Maskable = v;
    // Clipping and culling set earlier by a mask are undone at once, so the graphic does not stay
    // cut or hidden.
    if (!v) m_Renderer.DisableRectClipping(), m_Renderer.setCull(false);
    SetMaterialDirty();
}

void Graphic::setMaterial(Ref<Material> m) {
    if (m_Material == m) return;
    m_Material = std::move(m);
    SetMaterialDirty();
}

Canvas* Graphic::canvas() const {
    return transform() ? Canvas::FindCanvas(*transform()) : nullptr;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) return;
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(*this);
}

void Graphic::SetMaterialDirty() {
    if (!IsActive()) return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(*this);
}

// Works only in the PreRender step and redoes just what is dirty: a colour change rebuilds the
// mesh but leaves the material alone.
void Graphic::Rebuild(CanvasUpdate update) {
    if (update != CanvasUpdate::PreRender || !IsActive()) return;
    if (m_VertsDirty) {
        UpdateGeometry();
        m_VertsDirty = false;
    }
    if (m_MaterialDirty) {
        UpdateMaterial();
        m_MaterialDirty = false;
    }
}

// Four corners starting at (xMin, yMin) and going by way of yMax, with UVs from 0 to 1, and two
// triangles sharing the diagonal between vertices 0 and 2. The indices depend on this order of
// corners.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    vh.Clear();
    const Color32 c = m_Color;
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

// Modifiers run in component order, each on the mesh the previous one left. Without a
// RectTransform nothing is populated, but the modifiers still run and the result replaces the old
// mesh.
void Graphic::UpdateGeometry() {
    VertexHelper vh;
    if (rectTransform()) OnPopulateMesh(vh);
    if (SceneObject* owner = sceneObject()) {
        // Copies the references, so a modifier that adds or removes components does not disturb
        // the loop.
        auto components = std::vector<Ref<Component>>(owner->components().begin(), owner->components().end());
        for (auto& c : components)
            if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && !c->IsDestroyed()) m->ModifyMesh(vh);
    }
    UIMesh mesh;
    vh.FillMesh(mesh);
    m_Renderer.SetMesh(std::move(mesh));
}

void Graphic::UpdateMaterial() {
    m_Renderer.SetMaterial(m_Material);
}

bool Graphic::IsRaycastLocationValid(const Vector2&, const Camera*) const {
    return true;
}

// Checks this graphic's own test first, then walks up from its object; one filter that refuses the
// point rejects the hit. The walk ends at the root or at an enabled canvas that overrides sorting.
bool Graphic::Raycast(const Vector2& sp, const Camera* cam) const {
    if (!isActiveAndEnabled()) return false;
    if (!IsRaycastLocationValid(sp, cam)) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        SceneObject* o = t->sceneObject();
        if (!o) break;
        bool stop = false;
        for (auto& c : o->components()) {
            if (c->IsDestroyed()) continue;
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get());
                canvas && canvas->overrideSorting() && canvas->enabled())
                stop = true;
            if (dynamic_cast<const Graphic*>(c.get())) continue;  // graphics test only their own shape
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
            if (!filter) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                if (!group->enabled() || ignoreParentGroups) continue;
                // This group is still tested, but later ones are skipped. If a panel's group
                // ignores its parents, a blocking group further up has no effect, while filters
                // that are not groups still count.
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(sp, cam)) return false;
        }
        if (stop) break;
    }
    return true;
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

Vector2 Graphic::PixelAdjustPoint(const Vector2& point) const {
    const Canvas* c = canvas();
    if (!c || !c->pixelPerfect()) return point;
    // Rounds to whole units only on a pixel-perfect canvas, so (10.4, 3.7) becomes (10, 4) there
    // and stays unchanged elsewhere.
    return {Mathf::Round(point.x), Mathf::Round(point.y)};
}

void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha) {
    Color c = target;
    if (!useAlpha) c.a = m_Renderer.GetColor().a;
    m_Renderer.SetColor(c);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
    Color c = m_Renderer.GetColor();
    c.a = alpha;
    m_Renderer.SetColor(c);
}

float Graphic::inheritedAlpha() const {
    // The factors multiply: a renderer alpha of 0.5 under groups that give 0.5 yields 0.25. The
    // alpha of m_Color is not included.
    return m_Renderer.GetColor().a * (transform() ? CanvasGroup::InheritedAlpha(*transform()) : 1.0f);
}

void Graphic::OnEnable() {
    SetAllDirty();
}

// Leaves the rebuild queue before clearing the renderer, so no pending rebuild draws it again.
void Graphic::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    m_Renderer.Clear();
    // Calls the rebuilder directly because SetLayoutDirty ignores inactive graphics, yet the
    // surrounding layout must close the gap. An object being destroyed is skipped.
    if (SceneObject* o = sceneObject(); o && !o->IsDestroyed())
        if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::OnTransformParentChanged() {
    // Clipping comes from the masks above; the next clipping pass sets it again.
    m_Renderer.DisableRectClipping();
    m_Renderer.setCull(false);
    SetAllDirty();
}
void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}
void Graphic::OnCanvasHierarchyChanged() {
    SetVerticesDirty();
}

}  // namespace KestroEngine
