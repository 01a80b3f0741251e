#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace KestroLua {

using namespace KestroEngine;

void ComponentWrap::Register(Registrar& reg) {
    reg.Class<Component, Object>("Component")
        .Property("sceneObject", &Component::sceneObject)
        .Property("transform", &Component::transform)
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
        .Property("tag",
                  [](const Component& c) { return c.sceneObject() ? c.sceneObject()->tag() : std::string(); })
        .Method("CompareTag",
                [](const Component& c, std::string_view tag) {
                    return c.sceneObject() && c.sceneObject()->CompareTag(tag);
                })
        .Method("GetComponent",
                [](const Component& c, std::string_view type) -> Component* {
                    return c.sceneObject() ? c.sceneObject()->GetComponent(type) : nullptr;
                })
        .Method("GetComponentInChildren",
                [](const Component& c, std::string_view type, std::optional<bool> inactive) -> Component* {
                    return c.sceneObject()
                               ? c.sceneObject()->GetComponentInChildren(type, inactive.value_or(false))
                               : nullptr;
                })
        .Method("GetComponentInParent",
                [](const Component& c, std::string_view type, std::optional<bool> inactive) -> Component* {
                    return c.sceneObject()
                               ? c.sceneObject()->GetComponentInParent(type, inactive.value_or(false))
                               : nullptr;
                })
        .Method("SendMessage",
                [](const Component& c, const std::string& method, std::optional<std::string> argument) {
                    return c.sceneObject() &&
                           c.sceneObject()->SendMessage(method, argument.value_or(std::string()));
                })
        .Method("Path", &Component::Path);
}

}  // namespace KestroLua
