/*
 * Registers the Object class for scripts and runs the core registrations inside the KestroEngine
 * module. Destroy and DestroyImmediate reach the engine only with a non-null object, so a null one
 * is ignored without an error.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace KestroLua {

using namespace KestroEngine;

void ObjectWrap::Register(Registrar& reg) {
    // The instance id goes out as a double, which holds whole numbers exactly up to 2^53. An
    // omitted delay in Destroy counts as 0.
    reg.Class<Object>("Object")
        .Property("name", &Object::name, [](Object& o, std::string name) { o.setName(std::move(name)); })
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.instanceId()); })
        .Static("Destroy",
                [](Object* o, std::optional<float> delay) {
                    if (o) KestroEngine::Destroy(o, delay.value_or(0.0f));
                })
        .Static("DestroyImmediate", [](Object* o) {
            if (o) KestroEngine::DestroyImmediate(o);
        });
}

void RegisterEngineCore(Registrar& reg) {
    reg.BeginModule("KestroEngine");
    // Object leads because the classes after it build on it; a class added to this list belongs
    // below its base.
    ObjectWrap::Register(reg);
    ComponentWrap::Register(reg);
    TransformWrap::Register(reg);
    BehaviourWrap::Register(reg);
    ScriptComponentWrap::Register(reg);
    SceneObjectWrap::Register(reg);
    ApplicationWrap::Register(reg);
    TimeWrap::Register(reg);
    ScreenWrap::Register(reg);
    reg.EndModule();
}

}  // namespace KestroLua
