#pragma once

#include <functional>

namespace KestroEngine {

class ILayoutElement;
class RectTransform;

// Reads the layout sizes of a rectangle from the enabled layout elements on its object.
struct LayoutUtility {
    // axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect);
    static float GetPreferredWidth(const RectTransform& rect);
    static float GetFlexibleWidth(const RectTransform& rect);
    static float GetMinHeight(const RectTransform& rect);
    static float GetPreferredHeight(const RectTransform& rect);
    static float GetFlexibleHeight(const RectTransform& rect);
    // The value of the highest-priority element that has one (>= 0); `defaultValue` when none has.
    // Among elements of the same priority the largest value wins.
    static float GetLayoutProperty(const RectTransform& rect,
                                   const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue, ILayoutElement** source = nullptr);
};

}  // namespace KestroEngine
