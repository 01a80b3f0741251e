/*
 * Exposes scene objects to Lua: creating and finding them, their active state, tag and layer, and
 * the lookup and adding of components. Components are named by type strings, not by types. Lambdas
 * fill in defaults for optional arguments and decide which failures raise a script error and which
 * give a null result.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace KestroLua {

using namespace KestroEngine;

void SceneObjectWrap::Register(Registrar& reg) {
    reg.Class<SceneObject, Object>("SceneObject")
        .Factory(
            [](std::optional<std::string> name) { return SceneObject::Create(name.value_or("GameObject")); })
        .Property("transform", [](const SceneObject& o) -> Transform* { return &o.transform(); })
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Property("tag", &SceneObject::tag, [](SceneObject& o, std::string tag) { o.setTag(std::move(tag)); })
        .Property("layer", &SceneObject::layer, &SceneObject::setLayer)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("CompareTag", &SceneObject::CompareTag)
        .Method("GetComponent",
                [](const SceneObject& o, std::string_view type) { return o.GetComponent(type); })
        .Method("GetComponentInChildren",
                [](const SceneObject& o, std::string_view type, std::optional<bool> inactive) {
                    // Inactive objects are left out unless the script passes true; the parent
                    // search has the same default.
                    return o.GetComponentInChildren(type, inactive.value_or(false));
                })
        .Method("GetComponentInParent",
                [](const SceneObject& o, std::string_view type, std::optional<bool> inactive) {
                    return o.GetComponentInParent(type, inactive.value_or(false));
                })
        .Method("AddComponent",
                [](SceneObject& o, std::string_view type) {
                    Component* c = o.AddComponent(type);
                    // Unlike the GetComponent lookups, which return their result as it is, a null
                    // here becomes a script error that names the type, so a misspelt name shows up
                    // at the call.
                    if (!c) throw ScriptError("no component type named '" + std::string(type) + "'");
                    return c;
                })
        .Method("SendMessage",
                [](SceneObject& o, const std::string& method, std::optional<std::string> argument) {
                    // An omitted argument reaches the receiver as an empty string, so it cannot
                    // tell the two apart.
                    return o.SendMessage(method, argument.value_or(std::string()));
                })
        .Static("Find",
                [](std::string_view name) -> SceneObject* {
                    // Without a current engine the search gives null instead of failing.
                    Engine* engine = Engine::currentOrNull();
                    return engine ? engine->FindObject(name) : nullptr;
                })
        .Static("DontDestroyOnLoad", [](SceneObject* o) {
            // A null object is ignored. The qualified name picks the engine's free function.
            if (o) KestroEngine::DontDestroyOnLoad(o);
        });
}

}  // namespace KestroLua
