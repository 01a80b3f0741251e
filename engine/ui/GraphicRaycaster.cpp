/*
 * Walks the scene tree under the root canvas, collects the graphics under the pointer and turns
 * them into results with distance, depth and sorting data. Walk does the traversal: ownership and
 * sorting order go down by value, while its depth counter runs on across the whole tree. Raycast
 * then drops hits by facing and by distance along the pointer ray, and appends the rest to the
 * caller's list in visiting order, unsorted.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(GraphicRaycaster, &BaseRaycaster::StaticType(), [](auto& t) {
    t.Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
               &GraphicRaycaster::setIgnoreReversedGraphics);
})

Canvas* GraphicRaycaster::canvas() const {
    SceneObject* o = sceneObject();
    if (!o) return nullptr;
    Canvas* c = o->GetComponent<Canvas>();
    // A disabled canvas counts as none, so Raycast adds no hits and sortOrderPriority falls back
    // to INT_MIN.
    return c && c->enabled() ? c : nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    // The mode comes from the root canvas but the order from this one, so nested overlay canvases
    // can rank differently.
    return c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay ? c->renderedSortingOrder()
                                                                                : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    return INT_MIN;
}

const Object* GraphicRaycaster::rootRaycaster() const {
    Canvas* c = canvas();
    // Raycasters under one root canvas return the same object here; without a canvas, each stands
    // for itself.
    return c ? static_cast<const Object*>(c->rootCanvas()) : this;
}

namespace {

struct Walk {
    const GraphicRaycaster* self;
    const Canvas* ownCanvas;
    Vector2 point;
    const Camera* camera;
    // Counts each active object with a graphic before its children, hit or not. Raycasters under
    // the same root therefore give a graphic the same depth.
    int depth = 0;
    struct Hit {
        const Graphic* graphic;
        int depth;
        int sortingOrder;
    };
    std::vector<Hit> hits;

    // `mine`: graphics here belong to this raycaster's canvas (or a nested canvas without a raycaster).
    void Visit(const SceneObject& o, bool mine, int sortingOrder) {
        if (o.IsDestroyed() || !o.activeInHierarchy()) return;
        for (auto& c : o.components()) {
            auto* canvas = dynamic_cast<const Canvas*>(c.get());
            if (!canvas || canvas->IsDestroyed()) continue;
            // A disabled canvas draws nothing below it.
            if (!canvas->enabled()) return;
            // Ownership begins at the raycaster's own canvas and ends at a nested canvas with an
            // active raycaster, which reports its own graphics.
            if (canvas == ownCanvas) {
                mine = true;
            } else if (canvas->rootCanvas() != canvas) {
                auto* own = o.GetComponent<GraphicRaycaster>();
                if (own && own->isActiveAndEnabled()) mine = false;
            }
            sortingOrder = canvas->renderedSortingOrder();
        }
        if (auto* g = o.GetComponent<Graphic>()) {
            ++depth;
            if (mine && g->raycastTarget() && g->isActiveAndEnabled() && !g->canvasRenderer().cull()) {
                const RectTransform* rt = g->rectTransform();
                if (rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, point, camera) &&
                    g->Raycast(point, camera))
                    hits.push_back({g, depth, sortingOrder});
            }
        }
        for (auto& child : o.transform().childObjects()) Visit(*child, mine, sortingOrder);
    }
};

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Canvas* own = canvas();
    if (!own || !isActiveAndEnabled()) return;
    Camera* cam = eventCamera();
    const Vector2 pos = eventData.position;
    if (cam) {
        const Vector3 v = cam->ScreenToViewportPoint({pos.x, pos.y, 0});
        // Viewport coordinates run from 0 to 1, so a pointer outside the camera's view hits
        // nothing.
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return;
    }
    Canvas* root = own->rootCanvas();
    SceneObject* rootObject = root->sceneObject();
    if (!rootObject) return;
    Walk walk{this, own, pos, cam};
    // The walk starts at the root, not at the own canvas, so that depth counts the graphics drawn
    // before it; `mine` stays false until the own canvas is reached.
    walk.Visit(*rootObject, false, root->renderedSortingOrder());
    const Ray ray = RectTransformUtility::ScreenPointToRay(cam, pos);
    for (auto& hit : walk.hits) {
        const Transform* t = hit.graphic->transform();
        const Vector3 forward = t->forward();
        if (m_IgnoreReversedGraphics) {
            const Vector3 viewForward = cam ? cam->transform()->forward() : Vector3::forward();
            // A graphic turned half round gives a dot of -1 and is skipped; an edge-on one gives 0
            // and is skipped too.
            if (Vector3::Dot(viewForward, forward) <= 0) continue;
        }
        float distance = 0;
        if (cam && root->renderMode() != RenderMode::ScreenSpaceOverlay) {
            const float along = Vector3::Dot(forward, ray.direction);
            // Distance at which the ray meets the graphic's plane: with the ray along forward and
            // the plane 10 units ahead, 10 / 1 = 10. A parallel ray gives 0, and a negative result
            // lies behind the ray's origin.
            distance = along != 0 ? Vector3::Dot(forward, t->position() - ray.origin) / along : 0;
            if (distance < 0) continue;
        }
        RaycastResult r;
        r.gameObject = Ref<SceneObject>(hit.graphic->sceneObject());
        r.module = this;
        r.moduleObject = Ref<Object>(this);
        r.distance = distance;
        r.index = static_cast<int>(out.size());
        r.depth = hit.depth;
        r.sortingLayer = root->sortingLayerID();
        r.sortingOrder = hit.sortingOrder;
        r.worldPosition = ray.origin + ray.direction * distance;
        r.worldNormal = -forward;
        r.screenPosition = pos;
        out.push_back(std::move(r));
    }
}

}  // namespace KestroEngine
