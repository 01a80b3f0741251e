#pragma once

#include "engine/core/Ref.h"

namespace KestroEngine {
class Component;
class Material;
class SceneObject;
}  // namespace KestroEngine

// The material slot of a renderer, reached through the registered component type "Renderer" and its
// serialized material field, so model loading does not depend on the scene layer's classes.
class RendererMaterial {
public:
    static constexpr const char* kRendererType = "Renderer";

    // The first renderer on `root` or below it, inactive objects included; null when there is none.
    static KestroEngine::Component* FindFirstRenderer(const KestroEngine::SceneObject& root);
    // Sets the renderer's shared material ("sharedMaterial", else "material"); false when it has neither.
    static bool Set(KestroEngine::Component& renderer,
                    const KestroEngine::Ref<KestroEngine::Material>& material);
};
