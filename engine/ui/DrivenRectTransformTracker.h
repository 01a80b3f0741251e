#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace KestroEngine {

class Object;
class RectTransform;

// Which rectangle values a component drives. Kept for layout controllers that record what they set;
// nothing is locked, since there is no editor to lock it against.
enum class DrivenTransformProperties : unsigned {
    None = 0,
    AnchoredPositionX = 1 << 1,
    AnchoredPositionY = 1 << 2,
    AnchoredPositionZ = 1 << 3,
    AnchorMinX = 1 << 8,
    AnchorMinY = 1 << 9,
    AnchorMaxX = 1 << 10,
    AnchorMaxY = 1 << 11,
    SizeDeltaX = 1 << 12,
    SizeDeltaY = 1 << 13,
    PivotX = 1 << 14,
    PivotY = 1 << 15,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    AnchorMin = AnchorMinX | AnchorMinY,
    AnchorMax = AnchorMaxX | AnchorMaxY,
    Anchors = AnchorMin | AnchorMax,
    SizeDelta = SizeDeltaX | SizeDeltaY,
    Pivot = PivotX | PivotY,
};

constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class DrivenRectTransformTracker {
public:
    struct Entry {
        const Object* driver;
        RectTransform* rect;
        DrivenTransformProperties properties;
    };
    void Add(const Object* driver, RectTransform* rect, DrivenTransformProperties properties) {
        m_entries.push_back({driver, rect, properties});
    }
    void Clear() { m_entries.clear(); }
    const std::vector<Entry>& entries() const noexcept { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

}  // namespace KestroEngine
