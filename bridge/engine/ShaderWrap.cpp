/*
 * Lets scripts find a shader by name, list its properties and test whether it has one. No
 * constructor is registered, so Find is the way in here.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/assets/Shader.h"

namespace KestroLua {

using namespace KestroEngine;

void ShaderWrap::Register(Registrar& reg) {
    reg.Class<Shader, Object>("Shader")
        .Static("Find", [](const std::string& name) { return Shader::Find(name); })
        .Property("properties", &Shader::properties)
        .Method("HasProperty", [](const Shader& s, const std::string& name) { return s.HasProperty(name); });
}

}  // namespace KestroLua
