#include "startup/Main.h"

#include "engine/core/Serialization.h"

KESTRO_DEFINE_TYPE(Main, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

void Main::Reset() {
    s_isReady = false;
    ResetInstance();
}

void Main::OnDestroy() {
    // A second boot object going away must not take the ready state from the registered one.
    const bool registered = IsRegisteredInstance();
    MonoSingleton<Main>::OnDestroy();
    if (registered) s_isReady = false;
}
