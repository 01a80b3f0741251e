#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Template.h"

class Main;

// The non-generic half of the creation rule; it needs the boot object, which needs this header.
class MonoSingletonRule {
public:
    // The engine is running and start-up has marked the host ready.
    static bool MayCreate();
    // The boot object's scene object, asked through the creation rule for Main; nullptr when none.
    static KestroEngine::SceneObject* BootObject();
    // The built-in template named after a manager class; null when there is none or it is malformed
    // (logged), so the manager falls back to the boot object.
    static KestroEngine::Ref<KestroEngine::SceneObject> LoadTemplate(const std::string& typeName);
};

// Base of the process-wide manager components. One registered instance per T; first use creates it,
// but only once start-up has marked the host ready. A manager placed in a scene registers itself.
template <class T>
class MonoSingleton : public KestroEngine::ScriptComponent {
public:
    // The registered instance, created under the rule when there is none; may be nullptr.
    static T* instance();
    // Managers drop their cached state here.
    virtual void Clear() {}

    // Tests: forget the registered instance without touching its object.
    static void ResetInstance() { s_instance = nullptr; }

protected:
    MonoSingleton() = default;

    // Registers this instance and keeps its object across scene loads; overrides call this first.
    void Awake() override {
        KestroEngine::DontDestroyOnLoad(sceneObject());
        s_instance = KestroEngine::Ref<T>(static_cast<T*>(this));
    }
    // Unregisters, but only itself: an older instance going must not drop a newer one.
    void OnDestroy() override {
        if (s_instance.get() == this) s_instance = nullptr;
    }
    void Start() override {}

    // True while this object is the registered instance.
    bool IsRegisteredInstance() const noexcept { return s_instance.get() == this; }
    // The registered instance, never created; for calls that must do nothing without one.
    static T* Existing() noexcept { return Current(); }

private:
    static T* Current() noexcept { return s_instance ? s_instance.get() : nullptr; }

    static inline KestroEngine::Ref<T> s_instance;
};

template <class T>
T* MonoSingleton<T>::instance() {
    if (s_instance || !MonoSingletonRule::MayCreate()) return Current();
    const std::string& typeName = T::StaticType().name();
    KestroEngine::SceneObject* boot = nullptr;
    if constexpr (!std::is_same_v<T, Main>) boot = MonoSingletonRule::BootObject();
    if (!boot) {
        auto object = KestroEngine::SceneObject::Create(typeName);
        s_instance = KestroEngine::Ref<T>(object->template AddComponent<T>());
        return Current();
    }
    // The template's own T registers itself from its creation hook.
    if (auto prefab = MonoSingletonRule::LoadTemplate(typeName)) KestroEngine::Instantiate(*prefab);
    if (!s_instance) s_instance = KestroEngine::Ref<T>(boot->template AddComponent<T>());
    return Current();
}
