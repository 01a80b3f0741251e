/*
 * Answers what MonoSingleton<T>::instance() asks before it creates a manager: whether creation is
 * allowed, which object can host it and which template may supply it.
 */
#include "tools/MonoSingleton.h"

#include <exception>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "startup/Main.h"

using namespace KestroEngine;

bool MonoSingletonRule::MayCreate() {
    return Engine::currentOrNull() != nullptr && Main::isReady();
}

SceneObject* MonoSingletonRule::BootObject() {
    Main* boot = Main::instance();
    // On null, instance() creates a fresh scene object instead.
    return boot ? boot->sceneObject() : nullptr;
}

Ref<SceneObject> MonoSingletonRule::LoadTemplate(const std::string& typeName) {
    try {
        return BuiltinResources::LoadTemplate(typeName);
    } catch (const std::exception& e) {
        Log::Error("singleton template " + typeName + " cannot be loaded: " + e.what());
        return {};
    }
}
