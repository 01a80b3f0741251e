/*
 * Exposes materials to scripts: construction from a shader or another material, common properties,
 * and getters and setters that take a shader property's name. Object arguments arrive wrapped in
 * ObjectArg, and the setters pass the contained reference on to the engine.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// New(shader) or New(material): a material on that shader, or a copy of the material.
Ref<Material> New(ObjectArg<Object> from) {
    // One constructor serves both forms, so the argument is taken as a plain Object and its real
    // type is tested here. dynamic_cast yields null for a null pointer as well as for another
    // type, so an argument holding no object fails both tests and ends at the error.
    if (auto* material = dynamic_cast<Material*>(from.value.get())) return material->Clone();
    if (auto* shader = dynamic_cast<Shader*>(from.value.get())) return Material::Create(Ref<Shader>(shader));
    throw ArgError(1, "Shader or Material expected");
}

}  // namespace

void MaterialWrap::Register(Registrar& reg) {
    // The lambdas give each named accessor one fixed signature, with the property name first. Both
    // shader and mainTexture can be read back through the material's own getters, while their
    // setters unwrap the argument.
    reg.Class<Material, Object>("Material")
        .Factory(&New)
        .Property("shader", &Material::shader,
                  [](Material& m, ObjectArg<Shader> shader) { m.setShader(shader.value); })
        .Property("color", &Material::color, &Material::setColor)
        .Property("mainTexture", &Material::mainTexture,
                  [](Material& m, ObjectArg<Object> texture) { m.setMainTexture(texture.value); })
        .Property("renderQueue", &Material::renderQueue, &Material::setRenderQueue)
        .Method("HasProperty", [](const Material& m, const std::string& name) { return m.HasProperty(name); })
        .Method("GetPropertyNames", &Material::GetPropertyNames)
        .Method("GetFloat", [](const Material& m, const std::string& name) { return m.GetFloat(name); })
        .Method("SetFloat", [](Material& m, const std::string& name, float v) { m.SetFloat(name, v); })
        .Method("GetInt", [](const Material& m, const std::string& name) { return m.GetInt(name); })
        .Method("SetInt", [](Material& m, const std::string& name, int v) { m.SetInt(name, v); })
        .Method("GetVector", [](const Material& m, const std::string& name) { return m.GetVector(name); })
        .Method("SetVector",
                [](Material& m, const std::string& name, const Vector4& v) { m.SetVector(name, v); })
        .Method("GetColor", [](const Material& m, const std::string& name) { return m.GetColor(name); })
        .Method("SetColor", [](Material& m, const std::string& name, const Color& c) { m.SetColor(name, c); })
        .Method("GetTexture", [](const Material& m, const std::string& name) { return m.GetTexture(name); })
        .Method("SetTexture", [](Material& m, const std::string& name, ObjectArg<Object> texture) {
            // The argument is declared as Object, as for mainTexture, so no particular texture
            // class is demanded at this point.
            m.SetTexture(name, texture.value);
        });
}

}  // namespace KestroLua
