/*
 * Exposes the Renderer base to Lua, with its materials, sorting and shadow casting. Both material
 * setters take an ObjectArg and hand its value to the engine, while the other setters are bound
 * directly.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/scene/Renderer.h"

namespace KestroLua {

using namespace KestroEngine;

void RendererWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Renderer, Behaviour>("Renderer");
    cls.Property("sharedMaterial", &Renderer::sharedMaterial,
                 [](Renderer& r, ObjectArg<Material> m) { r.setSharedMaterial(m.value); })
        .Property("material", &Renderer::material,
                  [](Renderer& r, ObjectArg<Material> m) { r.setMaterial(m.value); })
        .Property("sortingLayerID", &Renderer::sortingLayerID, &Renderer::setSortingLayerID)
        .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::setSortingOrder)
        .Property("shadowCastingMode", &Renderer::shadowCastingMode, &Renderer::setShadowCastingMode);
    // Registered through the class object, since the enumeration is nested in Renderer in the
    // engine too.
    cls.Enum<Renderer::ShadowCastingMode>("ShadowCastingMode")
        .Value("Off", Renderer::ShadowCastingMode::Off)
        .Value("On", Renderer::ShadowCastingMode::On);
}

}  // namespace KestroLua
