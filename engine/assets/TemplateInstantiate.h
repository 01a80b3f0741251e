#pragma once

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

class SceneObject;
class Transform;

// Builds a pack's template into scene objects: placed in the active scene or under `parent`, named
// "<name>(Clone)", assets resolved from the template's own pack. Throws TemplateError when malformed.
Ref<SceneObject> InstantiateTemplate(const TemplateAsset& asset, Transform* parent = nullptr,
                                     bool worldPositionStays = false);
// The same tree left detached (inactive pieces outside every scene), for callers that name it first.
Ref<SceneObject> BuildTemplate(const TemplateAsset& asset);
// Lets TemplateAsset::Instantiate build detached trees.
void InstallTemplateInstantiation();

}  // namespace KestroEngine
