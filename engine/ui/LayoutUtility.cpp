/*
 * Answers size queries for one rectangle by asking the layout elements on its object and choosing
 * one value per property. All the width and height getters pass a small reader function to the
 * same selection loop. Nothing is cached, so answers reflect what the elements report at the time;
 * elements that calculate their sizes must have done so first.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

// Priority decides before size. Take elements with priority and value (0, 50), (1, 30), (1, 40)
// and (2, -1): 50 is taken, 30 replaces it on priority, 40 beats 30 at equal priority, and -1 is
// skipped, so the result is 40.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue, ILayoutElement** source) {
    // Cleared up front, so the caller sees null whenever the default is returned.
    if (source) *source = nullptr;
    SceneObject* owner = rect.sceneObject();
    if (!owner) return defaultValue;
    float best = defaultValue;
    // The lowest int, written as a subtraction because the literal 2147483648 does not fit an int.
    int bestPriority = -2147483647 - 1;
    for (auto& c : owner->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || c->IsDestroyed()) continue;
        if (!c->isActiveAndEnabled()) continue;
        const int priority = e->layoutPriority();
        if (priority < bestPriority) continue;
        const float value = property(*e);
        // Must come before bestPriority is raised; otherwise an element without an opinion would
        // shut out lower ones that have a value.
        if (value < 0) continue;
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
            if (source) *source = e;
        } else if (value > best) {
            best = value;
            if (source) *source = e;
        }
    }
    return best;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
}
float LayoutUtility::GetPreferredWidth(const RectTransform& rect) {
    // An element with minWidth 100 and preferredWidth -1 yields 0 from the second query, and the
    // maximum lifts the result to 100.
    return std::max(GetMinWidth(rect),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
}
float LayoutUtility::GetMinHeight(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}
float LayoutUtility::GetPreferredHeight(const RectTransform& rect) {
    return std::max(GetMinHeight(rect),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace KestroEngine
