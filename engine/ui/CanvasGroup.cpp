/*
 * Spreads a group's changes down its subtree and answers what the groups above a transform allow.
 * Setters and lifecycle hooks go through NotifyChanged, which says only that something changed and
 * passes no values. The static queries walk from the given transform towards the root through
 * ForEachGroup and recompute the combined result on each call, so there is no cached state to keep
 * in step.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(CanvasGroup, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha);
    t.Property("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable);
    t.Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::setBlocksRaycasts);
    t.Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::setIgnoreParentGroups);
})

void CanvasGroup::setAlpha(float v) {
    if (m_Alpha == v) return;
    m_Alpha = v;
    NotifyChanged();
}
void CanvasGroup::setInteractable(bool v) {
    if (m_Interactable == v) return;
    m_Interactable = v;
    NotifyChanged();
}
void CanvasGroup::setBlocksRaycasts(bool v) {
    if (m_BlocksRaycasts == v) return;
    m_BlocksRaycasts = v;
    NotifyChanged();
}
void CanvasGroup::setIgnoreParentGroups(bool v) {
    if (m_IgnoreParentGroups == v) return;
    m_IgnoreParentGroups = v;
    NotifyChanged();
}

// Looks at this group's own flag only; the combined answer with the groups above comes from
// BlocksRaycasts.
bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Camera*) const {
    return m_BlocksRaycasts;
}

void CanvasGroup::NotifyChanged() {
    SceneObject* owner = sceneObject();
    if (!owner || !owner->activeInHierarchy()) return;
    owner->VisitHierarchy(true, [](const SceneObject& o) {
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<UIBehaviour*>(c.get()); b && !b->IsDestroyed())
                b->OnCanvasGroupChanged();
        return true;
    });
}

namespace {
// The stop flag is tested after the inner loop, so groups on the same object as an ignoring group
// still count; only objects further up are left out.
template <class F>
void ForEachGroup(const Transform& t, F&& visit) {
    for (const Transform* at = &t; at; at = at->parent()) {
        SceneObject* o = at->sceneObject();
        if (!o) break;
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            visit(*g);
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
}
}  // namespace

// Alphas multiply: 0.5 here under a parent of 0.5 gives 0.25, or 0.5 if this group ignores its
// parents. Without groups the result is 1.
float CanvasGroup::InheritedAlpha(const Transform& t) {
    float a = 1.0f;
    ForEachGroup(t, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform& t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const Transform& t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
    return ok;
}

}  // namespace KestroEngine
