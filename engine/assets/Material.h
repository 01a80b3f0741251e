#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Shader.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

// A shader by name plus named properties: numbers, vectors (colours are vectors) and textures, which a
// pack names and run-time code may set as objects.
//
// Asset JSON: {"shader": "Standard", "renderQueue": 2000,
//              "properties": {"_Color": [1, 1, 1, 1], "_Glossiness": 0.5, "_MainTex": "hero_diffuse"}}
class Material : public Asset {
public:
    static constexpr std::string_view kTypeName = "Material";

    explicit Material(std::string shaderName);
    static Ref<Material> Create(const Ref<Shader>& shader);
    // Null with `error` when malformed.
    static Ref<Material> FromJson(std::string_view json, std::string* error);
    // A copy with the same shader and properties (the engine's `new Material(other)`).
    Ref<Material> Clone() const;

    const std::string& shaderName() const noexcept { return m_shaderName; }
    Ref<Shader> shader() const { return Shader::Find(m_shaderName); }
    void setShader(const Ref<Shader>& shader) { m_shaderName = shader ? shader->name() : std::string(); }
    // -1: the shader's own queue.
    int renderQueue() const noexcept { return m_renderQueue; }
    void setRenderQueue(int queue) noexcept { m_renderQueue = queue; }

    bool HasProperty(std::string_view name) const;
    std::vector<std::string> GetPropertyNames() const;

    // Missing properties read as 0, a zero vector, clear colour, empty name or null texture.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4(value)); }
    const std::string& GetTextureName(std::string_view name) const;
    void SetTextureName(std::string_view name, std::string textureName);
    Ref<Object> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Ref<Object> texture);

    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& value) { SetColor("_Color", value); }
    Ref<Object> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(Ref<Object> texture) { SetTexture("_MainTex", std::move(texture)); }

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    void ReleaseContents() override { m_properties.clear(); }

private:
    enum class Kind { Float, Vector, Texture };
    struct Property {
        Kind kind = Kind::Float;
        Vector4 value;
        std::string textureName;
        Ref<Object> texture;
    };
    const Property* Find(std::string_view name, Kind kind) const;
    Property& Slot(std::string_view name, Kind kind);

    std::string m_shaderName;
    int m_renderQueue = -1;
    std::map<std::string, Property, std::less<>> m_properties;
};

}  // namespace KestroEngine
