/*
 * Stores shader parameters in one name-keyed map where each entry has a single kind: float, vector
 * or texture. The setters go through Slot, which creates or retypes an entry, and the typed
 * getters go through Find, which treats an entry of another kind as missing. FromJson fills a
 * material through those same setters, and Clone copies the map. The shader is held by name only
 * and looked up when asked for.
 */
#include "engine/assets/Material.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace KestroEngine {

Material::Material(std::string shaderName) : m_shaderName(std::move(shaderName)) {}

// A null shader gives a material with an empty shader name, and its own name is left unset.
Ref<Material> Material::Create(const Ref<Shader>& shader) {
    auto material = MakeRef<Material>(shader ? shader->name() : std::string());
    if (shader) material->setName(shader->name());
    return material;
}

Ref<Material> Material::FromJson(std::string_view json, std::string* error) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = "material: " + problem;
        return Ref<Material>();
    };
    // With exceptions turned off, a syntax error yields a discarded value, which fails the object
    // test below like any other non-object.
    const auto tree = nlohmann::json::parse(json, nullptr, false);
    if (!tree.is_object()) return fail("not a JSON object");
    const auto shader = tree.find("shader");
    if (shader == tree.end() || !shader->is_string()) return fail("\"shader\" must be a string");
    auto material = MakeRef<Material>(shader->get<std::string>());
    // Optional: when absent the queue stays -1, meaning the shader's own.
    if (const auto queue = tree.find("renderQueue"); queue != tree.end()) {
        if (!queue->is_number_integer()) return fail("\"renderQueue\" must be an integer");
        material->m_renderQueue = queue->get<int>();
    }
    const auto properties = tree.find("properties");
    if (properties == tree.end()) return material;
    if (!properties->is_object()) return fail("\"properties\" must be an object");
    // The JSON type picks the property kind: 0.5 becomes a float, "hero_diffuse" a texture name,
    // [1, 0, 0, 1] a vector. Booleans, nulls and arrays of another length reject the whole
    // material, dropping what was set so far.
    for (const auto& [name, value] : properties->items()) {
        if (value.is_number()) {
            material->SetFloat(name, value.get<float>());
        } else if (value.is_string()) {
            material->SetTextureName(name, value.get<std::string>());
        } else if (value.is_array() && value.size() == 4 &&
                   std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
            material->SetVector(name, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                       value[3].get<float>()});
        } else {
            return fail("property \"" + name + "\" must be a number, four numbers or a texture name");
        }
    }
    return material;
}

Ref<Material> Material::Clone() const {
    auto copy = MakeRef<Material>(m_shaderName);
    copy->setName(name());
    copy->m_renderQueue = m_renderQueue;
    // Values are copied, but texture references still point to the same texture objects. Later
    // sets on either material do not affect the other.
    copy->m_properties = m_properties;
    return copy;
}

// True for an entry of any kind, so a name can exist here while a getter of another kind still
// returns its default.
bool Material::HasProperty(std::string_view name) const {
    return m_properties.find(name) != m_properties.end();
}

std::vector<std::string> Material::GetPropertyNames() const {
    std::vector<std::string> names;
    for (const auto& [name, property] : m_properties) names.push_back(name);
    return names;
}

// The pointer goes into the map and holds until the entry is removed; a later Slot call may change
// what it points at.
const Material::Property* Material::Find(std::string_view name, Kind kind) const {
    auto it = m_properties.find(name);
    return it != m_properties.end() && it->second.kind == kind ? &it->second : nullptr;
}

Material::Property& Material::Slot(std::string_view name, Kind kind) {
    auto it = m_properties.find(name);
    if (it == m_properties.end()) it = m_properties.emplace(std::string(name), Property{}).first;
    // Changing the kind wipes the old contents: after SetFloat("_X", 0.5) and SetVector("_X", v),
    // GetFloat("_X") returns 0. With the same kind the entry is kept and the setter overwrites its
    // fields.
    if (it->second.kind != kind) it->second = Property{kind, {}, {}, {}};
    return it->second;
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name, Kind::Float);
    return p ? p->value.x : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    Slot(name, Kind::Float).value = {value, 0, 0, 0};
}

Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(name, Kind::Vector);
    return p ? p->value : Vector4::zero();
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    Slot(name, Kind::Vector).value = value;
}

const std::string& Material::GetTextureName(std::string_view name) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNone;
    const Property* p = Find(name, Kind::Texture);
    return p ? p->textureName : kNone;
}

void Material::SetTextureName(std::string_view name, std::string textureName) {
    Property& p = Slot(name, Kind::Texture);
    p.textureName = std::move(textureName);
    // Drops the object set earlier, which would otherwise no longer match the new name.
    p.texture = nullptr;
}

Ref<Object> Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->texture : Ref<Object>();
}

void Material::SetTexture(std::string_view name, Ref<Object> texture) {
    Property& p = Slot(name, Kind::Texture);
    // The name is read before the move empties the reference. A null texture clears both fields
    // but keeps the entry, so HasProperty stays true.
    p.textureName = texture ? texture->name() : std::string();
    p.texture = std::move(texture);
}

}  // namespace KestroEngine
