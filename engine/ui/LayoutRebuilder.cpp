/*
 * Finds the layout root for a changed rectangle, queues one rebuilder for it and runs the passes
 * when the canvas update calls back. Pending rebuilders live in a map in UiSystem keyed by root;
 * marking adds an entry and LayoutComplete removes it. Each pass walks the hierarchy recursively,
 * and the walk asks every object afresh for its enabled components.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace KestroEngine {

namespace {

// Returns raw pointers in component order. They are a snapshot, so the actions run on them must
// not remove components of the same object.
template <class I>
std::vector<I*> Enabled(const RectTransform& rect) {
    std::vector<I*> out;
    SceneObject* owner = rect.sceneObject();
    if (!owner) return out;
    for (auto& c : owner->components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && !c->IsDestroyed() && c->isActiveAndEnabled())
            out.push_back(i);
    return out;
}

bool HasEnabledGroup(const RectTransform* rect) {
    return rect && !Enabled<ILayoutGroup>(*rect).empty();
}

// Inactive children are kept here; their components are filtered by Enabled when the walk reaches
// them.
std::vector<RectTransform*> RectChildren(const RectTransform& rect) {
    std::vector<RectTransform*> out;
    for (auto& child : rect.childObjects())
        if (!child->IsDestroyed())
            if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) out.push_back(rt);
    return out;
}

void Calculate(RectTransform& rect, const std::function<void(ILayoutElement&)>& action) {
    auto elements = Enabled<ILayoutElement>(rect);
    // Without elements or a group, the subtree has no say in this layout; its own controllers are roots.
    if (elements.empty() && !HasEnabledGroup(&rect)) return;
    // Children go first, so a group that sums them reads values from this pass, not the last one.
    for (RectTransform* child : RectChildren(rect)) Calculate(*child, action);
    for (ILayoutElement* e : elements) action(*e);
}

void Control(RectTransform& rect, const std::function<void(ILayoutController&)>& action) {
    auto controllers = Enabled<ILayoutController>(rect);
    if (controllers.empty()) return;
    // Self controllers run before groups because they can resize this rectangle, and a group then
    // divides the final size among its children.
    for (auto* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (auto* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    // Descends only after this object's controllers have run, so children work inside rectangles
    // already set. An object without controllers ends the walk for its branch.
    for (RectTransform* child : RectChildren(rect)) Control(*child, action);
}

// The cast relies on MarkLayoutForRebuild storing nothing but LayoutRebuilder objects in the map.
LayoutRebuilder* Pending(const RectTransform* root) {
    auto& pending = UiSystem::Get().layoutRebuilders;
    auto it = pending.find(root);
    return it == pending.end() ? nullptr : static_cast<LayoutRebuilder*>(it->second.get());
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(RectTransform& root) : m_root(root.sceneObject()), m_rect(&root) {}

Transform* LayoutRebuilder::elementTransform() const {
    return IsElementDestroyed() ? nullptr : m_rect;
}

bool LayoutRebuilder::IsElementDestroyed() const {
    // The m_root test has to come first: without a scene object nothing keeps m_rect alive, so it
    // must not be read.
    return !m_root || m_rect->IsDestroyed();
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::Layout || IsElementDestroyed()) return;
    RectTransform& rect = *m_rect;
    // The horizontal pass is complete before vertical sizes are calculated, so a height that
    // depends on the width, as with wrapped text, sees the new width.
    Calculate(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::LayoutComplete() {
    // This may release the last reference to the rebuilder, so no member may be used after it.
    // TryGet allows for the UI system being gone already.
    if (UiSystem* ui = UiSystem::TryGet()) ui->layoutRebuilders.erase(m_rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (CanvasUpdateRegistry::IsRebuildingLayout()) return;
    SceneObject* owner = rect.sceneObject();
    if (!owner || !owner->activeInHierarchy()) return;
    RectTransform* root = &rect;
    // Climbs through an unbroken chain of enabled groups. If C sits in group B, B in group A, and
    // A's parent has no group, marking C queues A.
    while (auto* parent = dynamic_cast<RectTransform*>(root->parent())) {
        if (!HasEnabledGroup(parent)) break;
        root = parent;
    }
    // No group above and no controller here means no rectangle would be set, so nothing is queued.
    if (root == &rect && Enabled<ILayoutController>(rect).empty()) return;
    // One rebuilder per queued root, so marking the same root twice queues it once.
    if (LayoutRebuilder* existing = Pending(root)) {
        if (!existing->IsElementDestroyed()) {
            CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(*existing);
            return;
        }
        // Rebuild returns at once for a destroyed element, so its stale entry makes way for a new
        // rebuilder.
        UiSystem::Get().layoutRebuilders.erase(root);
    }
    Ref<LayoutRebuilder> rebuilder = MakeRef<LayoutRebuilder>(*root);
    // Stored only if registration succeeds; a refused rebuilder would otherwise stay in the map
    // and be found as pending by later marks.
    if (CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(*rebuilder))
        UiSystem::Get().layoutRebuilders[root] = rebuilder;
}

// Starts at exactly this rectangle without looking for a higher root. The temporary rebuilder is
// never put in the pending map, so an entry already queued for the same root stays queued.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    MakeRef<LayoutRebuilder>(layoutRoot)->Rebuild(CanvasUpdate::Layout);
}

}  // namespace KestroEngine
