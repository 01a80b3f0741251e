/*
 * Controls whether and in what order an effect's renderers draw. The random and delayed scripts
 * act in their first step after the delay, while the sorting order is applied in Awake; each then
 * disables itself, which ends its updates.
 */
#include "scene/SM_renderScripts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/math/Random.h"
#include "engine/scene/Renderer.h"
#include "scene/EffectHierarchy.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SM_randomActive, &SM_base::StaticType(),
                   [](auto& t) { t.Field("hidePercent", &SM_randomActive::hidePercent); })
KESTRO_DEFINE_TYPE(SM_renderDelay, &SM_base::StaticType(), [](auto&) {})
KESTRO_DEFINE_TYPE(SM_renderOrder, &SM_base::StaticType(),
                   [](auto& t) { t.Field("sortingOrder", &SM_renderOrder::sortingOrder); })

namespace {

void EnableRenderers(const SceneObject& root, bool enabled) {
    for (Renderer* renderer : ActiveComponentsUnder<Renderer>(root)) renderer->setEnabled(enabled);
}

}  // namespace

void SM_randomActive::UpdateLogic() {
    const int r = Random::Range(0, 100);
    // Disabling the script is what limits it to a single draw.
    setEnabled(false);
    // With 50, draws of 0 to 50 keep the object and 51 to 99 hide it.
    if (r > hidePercent) sceneObject()->SetActive(false);
}

void SM_renderDelay::Awake() {
    SM_base::Awake();
    // Done in Awake so that nothing shows while the delay runs.
    EnableRenderers(*sceneObject(), false);
}

void SM_renderDelay::UpdateLogic() {
    // Earlier states are not remembered, so a renderer that was already off before Awake is
    // switched on too.
    EnableRenderers(*sceneObject(), true);
    setEnabled(false);
}

void SM_renderOrder::Awake() {
    SM_base::Awake();
    for (Renderer* renderer : ActiveComponentsUnder<Renderer>(*sceneObject()))
        renderer->setSortingOrder(sortingOrder);
    setEnabled(false);
}
