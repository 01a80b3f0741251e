#pragma once

#include "engine/core/Component.h"

namespace KestroEngine {

class RectTransform;

// Base of every UI component: a behaviour that hears about its rectangle's size, its canvas hierarchy and
// its canvas groups changing.
class UIBehaviour : public Behaviour {
    KESTRO_COMPONENT(UIBehaviour)

public:
    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // Null when the object's transform is a plain one.
    RectTransform* rectTransform() const;

    // Notifications, delivered to every UI component of the object whether enabled or not.
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasHierarchyChanged() {}
    virtual void OnCanvasGroupChanged() {}

protected:
    UIBehaviour() = default;
};

}  // namespace KestroEngine
