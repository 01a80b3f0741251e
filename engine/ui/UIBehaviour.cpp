/*
 * Registers the UI base type without fields and finds the rectangle by a checked cast of the
 * transform.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(UIBehaviour, &Behaviour::StaticType(), [](auto&) {})

RectTransform* UIBehaviour::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

}  // namespace KestroEngine
