#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace KestroEngine {

void RegisterEngineTypes() {
    (void)Component::StaticType();
    (void)Behaviour::StaticType();
    (void)ScriptComponent::StaticType();
    (void)Transform::StaticType();
    InstallTemplateInstantiation();
}

}  // namespace KestroEngine
