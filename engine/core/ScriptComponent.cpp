/*
 * Gives script components routines and named message handlers. Routine calls go to the engine's
 * scheduler with this component as owner, while messages are looked up in a per-component map.
 */
#include "engine/core/ScriptComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(ScriptComponent, &Behaviour::StaticType(), [](auto&) {})

ScriptComponent::~ScriptComponent() = default;

Ref<RoutineState> ScriptComponent::StartRoutine(Routine routine) {
    return Engine::current().routines().Start(this, std::move(routine));
}

void ScriptComponent::StopRoutine(const Ref<RoutineState>& routine) {
    if (routine.holds()) Engine::current().routines().Stop(*routine);
}

void ScriptComponent::StopAllRoutines() {
    // Does nothing when no engine exists, so it can be called during shutdown.
    if (Engine* e = Engine::currentOrNull()) e->routines().StopOwnedBy(*this);
}

void ScriptComponent::HandleMessage(std::string method, std::function<void(const std::string&)> handler) {
    // A second handler for the same method replaces the first.
    m_messageHandlers[std::move(method)] = std::move(handler);
}

bool ScriptComponent::OnMessage(const std::string& method, const std::string& argument) {
    auto it = m_messageHandlers.find(method);
    if (it == m_messageHandlers.end()) return false;
    // Copied so that a handler may replace its own map entry while it runs.
    auto handler = it->second;
    handler(argument);
    return true;
}

}  // namespace KestroEngine
