#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace KestroEngine {

// Base of host components: every lifecycle hook, routines that end with the component, and message
// handlers by method name.
class ScriptComponent : public Behaviour {
    KESTRO_COMPONENT(ScriptComponent)

public:
    // Runs the routine at once up to its first wait; it ends when the component or its object goes.
    Ref<RoutineState> StartRoutine(Routine routine);
    void StopRoutine(const Ref<RoutineState>& routine);
    void StopAllRoutines();

protected:
    ScriptComponent() { SetFrameHooks(kAllFrameHooks); }
    ~ScriptComponent() override;

    // Messages by method name (the native SDK's answers arrive this way).
    void HandleMessage(std::string method, std::function<void(const std::string&)> handler);
    bool OnMessage(const std::string& method, const std::string& argument) override;

private:
    std::unordered_map<std::string, std::function<void(const std::string&)>> m_messageHandlers;
};

}  // namespace KestroEngine
