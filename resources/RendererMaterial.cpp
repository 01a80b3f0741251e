/*
 * Finds a renderer by registered type name and writes its material through the type's field table,
 * the way serialized data is loaded, not through a renderer class. Set finds the field, loads a
 * value into it with a LoadContext, then runs that context's fixups.
 */
#include "resources/RendererMaterial.h"

#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

KestroEngine::Component* RendererMaterial::FindFirstRenderer(const KestroEngine::SceneObject& root) {
    return root.GetComponentInChildren(kRendererType, true);
}

bool RendererMaterial::Set(KestroEngine::Component& renderer,
                           const KestroEngine::Ref<KestroEngine::Material>& material) {
    const KestroEngine::TypeInfo* type = renderer.typeInfo();
    if (!type) return false;
    const KestroEngine::FieldInfo* field = type->FindField("sharedMaterial");
    if (!field) field = type->FindField("material");
    if (!field) return false;
    try {
        // A null material is loaded as a null value, which names no asset and so needs no
        // resolver.
        if (!material) {
            KestroEngine::LoadContext context(renderer.Path());
            field->load(renderer, nullptr, context);
            context.RunFixups();
            return true;
        }
        // The field takes its value the way a template would give it: as an asset reference.
        KestroEngine::LoadContext context(renderer.Path(),
                                          [material](const std::string&, const std::string&) {
                                              // Whatever name and type are asked for, the answer
                                              // is this very material, so its name need not be
                                              // unique or findable.
                                              return KestroEngine::Ref<KestroEngine::Object>(material);
                                          });
        field->load(renderer, {{"asset", material->name()}, {"type", "Material"}}, context);
        context.RunFixups();
        return true;
    } catch (const std::exception& e) {
        KestroEngine::Log::Warning("cannot set the material of " + renderer.Path() + ": " + e.what());
        return false;
    }
}
