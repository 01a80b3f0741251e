/*
 * Clips graphics by computing one rectangle in root canvas space and writing it to the canvas
 * renderers below the mask. Enabling puts the mask in the shared clippers list of UiSystem;
 * disabling takes it out and undoes the clipping. PerformClipping gets the rectangle from
 * ComputeClipRect, then walks the subtree and leaves nested masks to handle their own part.
 * Raycasts are tested separately, against this mask's own padded rectangle only.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(RectMask2D, &UIBehaviour::StaticType(),
                   [](auto& t) { t.Property("padding", &RectMask2D::padding, &RectMask2D::setPadding); })

bool RectMask2D::IsRaycastLocationValid(const Vector2& sp, const Camera* cam) const {
    // A disabled mask refuses nothing, and neither does one without a rectangle.
    if (!isActiveAndEnabled()) return true;
    const RectTransform* rt = rectTransform();
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, sp, cam, m_Padding);
}

namespace {

// Bounds of a rectangle (shrunk by padding) in the space of `space`.
Rect RectIn(const RectTransform& rt, const Transform& space, const Vector4& padding) {
    Rect r = rt.rect();
    r = Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z,
                         r.yMax() - padding.w);
    const Matrix4x4 m = space.worldToLocalMatrix() * rt.localToWorldMatrix();
    // All four corners are transformed because rotation can make any of them the extreme. The
    // result is an axis-aligned box: a 100 by 100 square turned 45 degrees gives about 141 by 141.
    Vector2 mn{Mathf::Infinity, Mathf::Infinity}, mx{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& c : {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
                             Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}}) {
        const Vector3 p = m.MultiplyPoint3x4(c);
        mn = Vector2::Min(mn, {p.x, p.y});
        mx = Vector2::Max(mx, {p.x, p.y});
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    // Clamping to the lower edge turns disjoint rectangles into an empty one instead of a negative
    // size: 0 to 10 against 20 to 30 gives 20 to 20.
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax())),
                y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

bool RectMask2D::ComputeClipRect(Rect& out) const {
    const RectTransform* self = rectTransform();
    Canvas* canvas = self ? Canvas::FindCanvas(*self) : nullptr;
    if (!canvas) return false;
    const Transform* space = canvas->rootCanvas()->transform();
    out = RectIn(*self, *space, m_Padding);
    for (const Transform* t = self->parent(); t; t = t->parent()) {
        SceneObject* o = t->sceneObject();
        if (!o) break;
        for (auto* m : o->GetComponents<RectMask2D>())
            if (m->isActiveAndEnabled())
                if (auto* rt = m->rectTransform()) out = Intersect(out, RectIn(*rt, *space, m->padding()));
    }
    return true;
}

void RectMask2D::PerformClipping() {
    if (!isActiveAndEnabled()) return;
    Rect clip;
    if (!ComputeClipRect(clip)) return;
    // Not checked for null, since ComputeClipRect returns false when there is no canvas.
    Canvas* canvas = Canvas::FindCanvas(*transform());
    const Transform* space = canvas->rootCanvas()->transform();
    struct Walker {
        const RectMask2D* self;
        const Rect& clip;
        const Transform* space;
        void Visit(const SceneObject& o, bool root) {
            if (!o.activeInHierarchy()) return;
            // A nested mask clips its own subtree (intersected with this one).
            if (!root)
                for (auto* m : o.GetComponents<RectMask2D>())
                    if (m->isActiveAndEnabled()) return;
            for (auto* g : o.GetComponents<Graphic>()) {
                if (!g->maskable()) continue;
                CanvasRenderer& cr = g->canvasRenderer();
                cr.EnableRectClipping(clip);
                const RectTransform* rt = g->rectTransform();
                // Tested by bounds and without padding, so a rotated graphic may stay drawn
                // although only its box touches the clip. A graphic without a rectangle is not
                // culled.
                cr.setCull(rt && !RectIn(*rt, *space, Vector4{}).Overlaps(clip));
            }
            for (auto& child : o.transform().childObjects()) Visit(*child, false);
        }
    };
    Walker{this, clip, space}.Visit(*sceneObject(), true);
}

void RectMask2D::OnEnable() {
    UiSystem::Enlist(UiSystem::Get().clippers, this);
}

void RectMask2D::OnDisable() {
    UiSystem::Delist(UiSystem::Get().clippers, this);
    // Graphics below are no longer clipped by this mask.
    if (SceneObject* o = sceneObject())
        o->VisitHierarchy(true, [](const SceneObject& s) {
            // This reaches graphics under nested masks too; an enabled nested mask sets their
            // clipping again in its next PerformClipping.
            for (auto* g : s.GetComponents<Graphic>()) {
                g->canvasRenderer().DisableRectClipping();
                g->canvasRenderer().setCull(false);
            }
            return true;
        });
}

}  // namespace KestroEngine
