/*
 * Keeps the raycaster in the UiSystem's shared raycaster list from the time it is enabled until it
 * is disabled.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/core/Serialization.h"
#include "engine/ui/UiSystem.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(BaseRaycaster, &UIBehaviour::StaticType(), [](auto&) {})

void BaseRaycaster::OnEnable() {
    UiSystem::Enlist(UiSystem::Get().raycasters, this);
}
void BaseRaycaster::OnDisable() {
    UiSystem::Delist(UiSystem::Get().raycasters, this);
}

}  // namespace KestroEngine
