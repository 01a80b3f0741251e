/*
 * Walks the tree from parent to children, skipping destroyed ones.
 */
#include "scene/Layer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void Layer::SetAllLayer(KestroEngine::Transform* root, int layer) {
    if (!root || !root->sceneObject()) return;
    KestroEngine::SceneObject& object = *root->sceneObject();
    // The requested layer is passed down unchanged, so a tagged part below an untagged one is
    // still recognised.
    if (layer == sPlayer)
        object.setLayer(object.CompareTag(kPlayerWidgetTag) ? sPlayer : sUnit);
    else
        object.setLayer(layer);
    for (const auto& child : root->childObjects())
        if (child && !child->IsDestroyed()) SetAllLayer(&child->transform(), layer);
}
