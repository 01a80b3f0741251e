/*
 * Sizes and places root canvases to fill the screen or a camera's view, and answers questions that
 * nested canvases pass up the hierarchy. Setters that affect the layout call UpdateRootRect at
 * once, and UpdateRootCanvases repeats it for the enlisted canvases. Nested canvases take scale
 * factor, pixels per unit and event camera from the root, while sorting order climbs one canvas at
 * a time. Enabling or disabling a canvas also notifies the UI components in its hierarchy.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Canvas, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("renderMode", &Canvas::renderMode, &Canvas::setRenderMode);
    t.Property("worldCamera", &Canvas::worldCameraRef, &Canvas::setWorldCameraRef);
    t.Property("planeDistance", &Canvas::planeDistance, &Canvas::setPlaneDistance);
    t.Property("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder);
    t.Property("sortingLayerID", &Canvas::sortingLayerID, &Canvas::setSortingLayerID);
    t.Property("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting);
    t.Property("pixelPerfect", &Canvas::pixelPerfect, &Canvas::setPixelPerfect);
    t.Property("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::setReferencePixelsPerUnit);
})

Camera* Canvas::worldCamera() const {
    return m_WorldCamera ? m_WorldCamera.get() : nullptr;
}

void Canvas::setWorldCamera(Camera* camera) {
    m_WorldCamera = Ref<Camera>(camera);
    UpdateRootRect();
}

void Canvas::setRenderMode(RenderMode m) {
    m_RenderMode = m;
    UpdateRootRect();
}

void Canvas::setPlaneDistance(float d) {
    m_PlaneDistance = d;
    UpdateRootRect();
}

// The search starts at t itself, so a caller that wants a canvas further up must pass the parent.
// Disabled canvases are passed over.
Canvas* Canvas::FindCanvas(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (SceneObject* o = at->sceneObject())
            for (auto* c : o->GetComponents<Canvas>())
                if (c->enabled()) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    // The climb goes on after a match, so the outermost enabled canvas wins. With none above, the
    // canvas is its own root, even when disabled.
    const Canvas* root = this;
    for (const Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (SceneObject* o = t->sceneObject())
            for (auto* c : o->GetComponents<Canvas>())
                if (c->enabled()) {
                    root = c;
                    break;
                }
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // A nested canvas keeps its own m_ScaleFactor, but the value has no effect here until that
    // canvas becomes a root.
    return root == this ? m_ScaleFactor : root->scaleFactor();
}

void Canvas::setScaleFactor(float f) {
    if (!(f > 0.0f) || !std::isfinite(f)) return;  // a zero or broken factor would give an infinite canvas
    if (m_ScaleFactor == f) return;
    m_ScaleFactor = f;
    UpdateRootRect();
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root == this ? m_ReferencePixelsPerUnit : root->referencePixelsPerUnit();
}

int Canvas::renderedSortingOrder() const {
    // An override ends the climb. Otherwise the nearest enabled canvas above decides, and one with
    // none above uses its own order.
    if (m_OverrideSorting) return m_SortingOrder;
    const Transform* t = transform() ? transform()->parent() : nullptr;
    Canvas* parentCanvas = t ? FindCanvas(*t) : nullptr;
    return parentCanvas ? parentCanvas->renderedSortingOrder() : m_SortingOrder;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // An overlay canvas reports no camera even if one is assigned.
    if (root->m_RenderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera();
}

void Canvas::UpdateRootRect() {
    // Nested and world-space canvases keep the rect they were given.
    if (!isActiveAndEnabled() || !isRootCanvas() || m_RenderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float sf = m_ScaleFactor;
    Camera* cam = m_RenderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    Vector2 pixels{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vector3 position{pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    float worldScale = sf;
    if (cam) {
        const Rect pr = cam->pixelRect();
        pixels = pr.size();
        const Transform* ct = cam->transform();
        const float d = m_PlaneDistance;
        position = ct->position() + ct->forward() * d;
        rotation = ct->rotation();
        // With orthographic size 5 the view is 10 units high. At 1000 pixels and scale factor 2,
        // worldScale is 10 * 2 / 1000 = 0.02 and the rect is 500 high, so it covers 500 * 0.02 =
        // 10 units.
        const float visibleHeight = cam->orthographic()
                                        ? 2.0f * cam->orthographicSize()
                                        : 2.0f * d * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        worldScale = pixels.y > 0 ? visibleHeight * sf / pixels.y : 1.0f;
    }
    const Vector2 size = pixels / sf;
    // Each value is written only when it differs, so a canvas that is already in place causes no
    // setter calls.
    if (!(rt->anchorMin() == Vector2::zero())) rt->setAnchorMin(Vector2::zero());
    if (!(rt->anchorMax() == Vector2::zero())) rt->setAnchorMax(Vector2::zero());
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->setPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->setSizeDelta(size);
    Vector3 scale{worldScale, worldScale, worldScale};
    if (Transform* p = rt->parent()) {
        const Vector3 ps = p->lossyScale();
        // Dividing by the parent's scale cancels it: a worldScale of 2 under a parent scaled by 4
        // needs a local 0.5. A zero parent axis leaves the value undivided.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        scale = {div(worldScale, ps.x), div(worldScale, ps.y), div(worldScale, ps.z)};
    }
    if (!(rt->localScale() == scale)) rt->setLocalScale(scale);
    if (!ApproxEqual(rt->rotation(), rotation)) rt->setRotation(rotation);
    if (!ApproxEqual(rt->position(), position, 1e-5f)) rt->setPosition(position);
}

void Canvas::ForceUpdateCanvases() {
    // Root rects come first, so the registry's update works with current canvas sizes.
    UpdateRootCanvases();
    CanvasUpdateRegistry::PerformUpdate();
}

void Canvas::UpdateRootCanvases() {
    UiSystem* s = UiSystem::TryGet();
    if (!s) return;
    // Scalers are handled before the rects, so that any scale factor they set is already in use.
    // Both loops run on copies, as the calls may change the lists.
    auto scalers = s->scalers;
    for (CanvasScaler* c : scalers) c->Handle();
    auto canvases = s->canvases;
    for (Canvas* c : canvases) c->UpdateRootRect();
}

void Canvas::NotifyHierarchy() {
    SceneObject* owner = sceneObject();
    if (!owner) return;
    // Enabling or disabling this canvas can change which canvas is nearest or root for the
    // components below it.
    owner->VisitHierarchy(true, [](const SceneObject& o) {
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<UIBehaviour*>(c.get()); b && !b->IsDestroyed())
                b->OnCanvasHierarchyChanged();
        return true;
    });
}

void Canvas::OnEnable() {
    UiSystem::Enlist(UiSystem::Get().canvases, this);
    UpdateRootRect();
    NotifyHierarchy();
}

void Canvas::OnDisable() {
    UiSystem::Delist(UiSystem::Get().canvases, this);
    NotifyHierarchy();
}

void Canvas::OnTransformParentChanged() {
    // A new parent can turn a root into a nested canvas or the reverse, and its scale enters the
    // local scale, so the rect is worked out again.
    if (isActiveAndEnabled()) UpdateRootRect();
}

}  // namespace KestroEngine
