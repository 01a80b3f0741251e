/*
 * Decides once per pass which enabled renderers a camera sees, and reports only the changes. Add
 * and Remove keep a list of raw pointers in which each renderer knows its own slot, while
 * renderers disabled when visible wait in a second list. Update builds the camera volumes, settles
 * the waiting renderers, tests the enabled ones and only then calls the hooks through Tell. Forget
 * must run before a renderer's memory goes, or the waiting list would keep a dangling pointer.
 */
#include "engine/scene/RendererVisibility.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderer.h"

namespace KestroEngine {

namespace {

struct Lists {
    std::vector<Renderer*> enabled;  // not owning: a renderer leaves on disable
    // Disabled while visible, told at the next pass; not owning, so nothing outlives its engine here:
    // a renderer leaves this list when its memory goes.
    std::vector<Renderer*> left;
    std::vector<RendererVisibility::ViewVolume> volumes;
    std::vector<Ref<Renderer>> changed;
};

Lists& State() {
    static Lists lists;
    return lists;
}

}  // namespace

RendererVisibility::ViewVolume RendererVisibility::VolumeOf(const Camera& camera) {
    // A point is inside when each clip coordinate lies between -w and w, so each plane is the w
    // row plus or minus another row. The planes are not normalised, which is enough because Sees
    // tests only the sign.
    const Matrix4x4 m = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    ViewVolume v;
    v.planes[0] = r3 + r0;  // left
    v.planes[1] = r3 - r0;  // right
    v.planes[2] = r3 + r1;  // bottom
    v.planes[3] = r3 - r1;  // top
    v.planes[4] = r3 + r2;  // near
    v.planes[5] = r3 - r2;  // far
    v.cullingMask = camera.cullingMask();
    return v;
}

bool RendererVisibility::ViewVolume::Sees(const Bounds& b) const {
    // The box is outside when it lies wholly behind one plane.
    for (const Vector4& p : planes) {
        const float centre = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // The sum of centre and reach is the largest plane value in the box. For the plane x + 3
        // >= 0, a box centred at x = -5 with extent 1 gives -2 + 1 = -1 and is outside; extent 2
        // gives 0 and passes.
        const float reach =
            Mathf::Abs(p.x) * b.extents.x + Mathf::Abs(p.y) * b.extents.y + Mathf::Abs(p.z) * b.extents.z;
        if (centre + reach < 0.0f) return false;
    }
    return true;
}

void RendererVisibility::Add(Renderer& renderer) {
    auto& list = State().enabled;
    if (renderer.m_visibilitySlot >= 0) return;
    renderer.m_visibilitySlot = static_cast<int>(list.size());
    list.push_back(&renderer);
}

void RendererVisibility::Remove(Renderer& renderer) {
    auto& list = State().enabled;
    const int slot = renderer.m_visibilitySlot;
    if (slot < 0) return;
    // The last entry fills the gap, so removal takes constant time but does not keep the order.
    // The renderer's own slot is set to -1 afterwards, because it may itself be the last entry.
    Renderer* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    last->m_visibilitySlot = slot;
    list.pop_back();
    renderer.m_visibilitySlot = -1;
    // m_visible stays set so that the next pass can still detect the change.
    if (renderer.m_visible) State().left.push_back(&renderer);
}

void RendererVisibility::Forget(Renderer& renderer) {
    // Erases every matching entry, since a renderer toggled between passes can be listed more than
    // once.
    std::erase(State().left, &renderer);
}

size_t RendererVisibility::enabledCount() {
    return State().enabled.size();
}

void RendererVisibility::Update() {
    Lists& s = State();
    s.volumes.clear();
    for (const Camera* camera : Camera::allCameras())
        if (camera->isActiveAndEnabled() && camera->transform()) s.volumes.push_back(VolumeOf(*camera));

    s.changed.clear();
    for (Renderer* r : s.left) {
        // One enabled again since is judged afresh by the pass below.
        if (!r->IsDestroyed() && r->m_visible && r->m_visibilitySlot < 0) {
            // Clearing the flag also makes a second entry for the same renderer fail the test
            // above, so it is reported once.
            r->m_visible = false;
            s.changed.emplace_back(r);
        }
    }
    s.left.clear();

    for (Renderer* r : s.enabled) {
        const SceneObject* object = r->sceneObject();
        if (!object) continue;
        const int layerBit = 1 << (object->layer() & 31);
        bool visible = false;
        bool boundsReady = false;
        Bounds world;
        for (const ViewVolume& v : s.volumes) {
            if ((v.cullingMask & layerBit) == 0) continue;
            // World bounds are worked out at most once per renderer, and not at all when no
            // camera's mask includes its layer.
            if (!boundsReady) world = r->bounds(), boundsReady = true;
            if (v.Sees(world)) {
                visible = true;
                break;
            }
        }
        if (visible != r->m_visible) {
            r->m_visible = visible;
            s.changed.emplace_back(r);
        }
    }

    // Told after the pass: a hook may enable, disable or destroy renderers.
    auto changed = std::move(s.changed);
    // The hooks run over a local list, so one that calls Update again cannot disturb this loop.
    s.changed.clear();
    for (const Ref<Renderer>& r : changed)
        if (r) Tell(*r, r->m_visible);
    changed.clear();
    if (s.changed.empty()) s.changed = std::move(changed);  // keep the capacity
}

void RendererVisibility::Tell(Renderer& renderer, bool visible) {
    SceneObject* object = renderer.sceneObject();
    Engine* engine = Engine::currentOrNull();
    if (!object || !engine) return;
    const auto span = object->components();
    // Copied because a hook may add or remove components during the loop; those destroyed by an
    // earlier hook are skipped.
    const std::vector<Ref<Component>> components(span.begin(), span.end());
    for (const Ref<Component>& c : components) {
        if (!c || c->IsDestroyed()) continue;
        engine->RunHook(*c, visible ? &Component::OnBecameVisible : &Component::OnBecameInvisible);
    }
}

}  // namespace KestroEngine
