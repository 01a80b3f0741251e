/*
 * Exposes PressGapEvent to Lua, with its two callbacks as properties that go through GetAction and
 * SetAction and its settings as plain fields. The member pointer is a template argument, so one
 * getter and one setter serve both callbacks.
 */
#include "widgets/PressGapEventWrap.h"

#include <optional>

#include "bridge/Bridge.h"
#include "engine/core/ScriptComponent.h"
#include "widgets/PressGapEvent.h"

namespace {

// An unset callback reads as nil; a Lua function, a callback made from one or nil can be assigned.
template <UIAction PressGapEvent::*Field>
std::optional<UIAction> GetAction(const PressGapEvent& e) {
    // An empty optional stands for an unset callback, so a script can test for nil before calling
    // it.
    if (!(e.*Field)) return std::nullopt;
    return e.*Field;
}

template <UIAction PressGapEvent::*Field>
void SetAction(PressGapEvent& e, const UIAction& action) {
    e.*Field = action;
}

}  // namespace

void PressGapEventWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<PressGapEvent, KestroEngine::ScriptComponent>("PressGapEvent")
        .Property("pressAction", &GetAction<&PressGapEvent::pressAction>,
                  &SetAction<&PressGapEvent::pressAction>)
        .Property("releaseAction", &GetAction<&PressGapEvent::releaseAction>,
                  &SetAction<&PressGapEvent::releaseAction>)
        .Field("available", &PressGapEvent::available)
        .Field("gap", &PressGapEvent::gap)
        .Field("startDelay", &PressGapEvent::startDelay);
}
