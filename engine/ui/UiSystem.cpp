#include "engine/ui/UiSystem.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"

namespace KestroEngine {

namespace {
struct Slot {
    std::unique_ptr<UiSystem> state;
    // Scene handles are never reused across engines, so the survivor scene names an engine for good.
    int engineIdentity = -1;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}
}  // namespace

UiSystem* UiSystem::TryGet() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    Slot& slot = TheSlot();
    const int identity = engine->survivorScene().handle();
    if (!slot.state || slot.engineIdentity != identity) {
        // The previous engine took its stage hooks with it; its state is simply dropped.
        slot.state.reset(new UiSystem());
        slot.engineIdentity = identity;
        slot.state->Install();
    }
    return slot.state.get();
}

UiSystem& UiSystem::Get() {
    UiSystem* s = TryGet();
    if (!s) throw std::logic_error("the UI needs a running engine");
    return *s;
}

void UiSystem::Install() {
    Engine& engine = Engine::current();
    engine.AddStageHook(FrameStage::Input, [] { EventSystem::UpdateAll(); });
    engine.AddStageHook(FrameStage::BeforeEndOfFrame, [] {
        Canvas::UpdateRootCanvases();
        CanvasUpdateRegistry::PerformUpdate();
    });
}

}  // namespace KestroEngine
