#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// A shader by name. Nothing is rasterised, so a shader is its name and the property names it declares;
// every name resolves, and one name gives one shader object for the process.
class Shader : public Asset {
public:
    static constexpr std::string_view kTypeName = "Shader";

    explicit Shader(std::string shaderName, std::vector<std::string> properties = {});

    // The process-wide shader of that name, made on first use; null for an empty name.
    static Ref<Shader> Find(std::string_view name);
    // Asset JSON: {"name": "UI/Default", "properties": ["_MainTex", "_Color"]}. Null with `error` when
    // malformed.
    static Ref<Shader> FromJson(std::string_view json, std::string* error);

    const std::vector<std::string>& properties() const noexcept { return m_properties; }
    bool HasProperty(std::string_view name) const;

    std::string_view typeName() const noexcept override { return kTypeName; }

    // Tests: forgets the shaders made by Find.
    static void ResetFound();

private:
    std::vector<std::string> m_properties;
};

}  // namespace KestroEngine
