/*
 * Queues elements that need a rebuild and runs them in one ordered update: layout, clipping, then
 * graphics. The queues, their duplicate-check sets and the pass flags live in the shared UiSystem.
 * Registering adds to a queue and its set together, and each pass moves its queue into a local
 * list before calling any element, so callbacks can unregister elements without disturbing the
 * loop. Exceptions derived from std::exception are logged per call, so one failing element does
 * not hold up the others.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

namespace KestroEngine {

namespace {

// The Ref holds the element as an engine object while it is queued; it stays empty if the element
// is not an Object.
UiSystem::QueueEntry MakeEntry(ICanvasElement& e) {
    return {&e, Ref<Object>(dynamic_cast<Object*>(&e))};
}

bool Invalid(const UiSystem::QueueEntry& x) {
    if (x.keep.holds() && x.keep->IsDestroyed()) return true;
    return x.element->IsElementDestroyed();
}

// Depth in the hierarchy: 0 for a root or an element without a transform, 1 for a root's child.
int ParentCount(const ICanvasElement& e) {
    int n = 0;
    for (Transform* t = e.elementTransform(); t && t->parent(); t = t->parent()) ++n;
    return n;
}

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Exception in canvas rebuild: ") + ex.what());
    }
}

}  // namespace

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement& e) {
    UiSystem& s = UiSystem::Get();
    // The flag is tested before the insert, so a mark refused during a pass leaves nothing in the
    // set that would block a later one.
    if (s.performingLayout || !s.layoutQueued.insert(&e).second) return false;
    s.layoutQueue.push_back(MakeEntry(e));
    return true;
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(ICanvasElement& e) {
    UiSystem& s = UiSystem::Get();
    if (s.performingGraphics || !s.graphicQueued.insert(&e).second) return false;
    s.graphicQueue.push_back(MakeEntry(e));
    return true;
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement& e) {
    UiSystem* s = UiSystem::TryGet();
    if (!s) return;
    // A pass walks its own copy of the queue, so erasing here is safe.
    auto drop = [&](std::vector<UiSystem::QueueEntry>& q) {
        std::erase_if(q, [&](const UiSystem::QueueEntry& x) { return x.element == &e; });
    };
    if (s->layoutQueued.erase(&e)) drop(s->layoutQueue);
    if (s->graphicQueued.erase(&e)) drop(s->graphicQueue);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    UiSystem* s = UiSystem::TryGet();
    return s && s->performingLayout;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
    UiSystem* s = UiSystem::TryGet();
    return s && s->performingGraphics;
}

void CanvasUpdateRegistry::PerformUpdate() {
    UiSystem* sp = UiSystem::TryGet();
    // A call made from inside a rebuild returns here instead of starting a second pass over the
    // same state.
    if (!sp || sp->updating) return;
    UiSystem& s = *sp;
    s.updating = true;

    auto clean = [](std::vector<UiSystem::QueueEntry>& q) {
        std::erase_if(q, [](const UiSystem::QueueEntry& x) { return !x.element || Invalid(x); });
    };

    s.performingLayout = true;
    clean(s.layoutQueue);
    std::vector<UiSystem::QueueEntry> layout = std::move(s.layoutQueue);
    s.layoutQueue.clear();
    // Must be emptied along with the queue, or these elements would count as already queued and
    // could not be marked again.
    s.layoutQueued.clear();
    // Parents are laid out before their descendants; the stable sort keeps the marking order among
    // elements of equal depth.
    std::stable_sort(layout.begin(), layout.end(), [](const auto& a, const auto& b) {
        return ParentCount(*a.element) < ParentCount(*b.element);
    });
    // All elements finish one stage before any starts the next. Validity is tested again before
    // each call because an earlier rebuild may have destroyed a later element.
    for (int stage = 0; stage <= static_cast<int>(CanvasUpdate::PostLayout); ++stage)
        for (auto& x : layout)
            if (x.element && !Invalid(x))
                Guarded([&] { x.element->Rebuild(static_cast<CanvasUpdate>(stage)); });
    for (auto& x : layout)
        if (x.element && !Invalid(x)) Guarded([&] { x.element->LayoutComplete(); });
    layout.clear();
    s.layoutQueue.clear();
    s.performingLayout = false;

    // Clipping may change the live list, so the loop walks a copy and calls a mask only if its
    // pointer is still enlisted.
    auto clippers = s.clippers;
    for (RectMask2D* c : clippers)
        if (std::find(s.clippers.begin(), s.clippers.end(), c) != s.clippers.end())
            Guarded([&] { c->PerformClipping(); });

    // Graphics marked during layout or clipping are already in the queue and get drawn into this
    // pass. Layout marks made from here on stay queued for the next update.
    s.performingGraphics = true;
    clean(s.graphicQueue);
    std::vector<UiSystem::QueueEntry> graphics = std::move(s.graphicQueue);
    s.graphicQueue.clear();
    s.graphicQueued.clear();
    for (int stage = static_cast<int>(CanvasUpdate::PreRender); stage < kCanvasUpdateStages; ++stage)
        for (auto& x : graphics)
            if (x.element && !Invalid(x))
                Guarded([&] { x.element->Rebuild(static_cast<CanvasUpdate>(stage)); });
    for (auto& x : graphics)
        if (x.element && !Invalid(x)) Guarded([&] { x.element->GraphicUpdateComplete(); });
    s.graphicQueue.clear();
    s.performingGraphics = false;
    s.updating = false;
    // After every mesh of this update, so a handler's texts get their new meshes in the next one.
    Font::RaiseTextureRebuilds();
}

}  // namespace KestroEngine
