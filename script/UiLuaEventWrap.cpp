#include "script/UiLuaEventWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "script/UiLuaEvent.h"

using KestroEngine::SceneObject;
using KestroLua::Check;
using KestroLua::LuaFunction;
using KestroLua::LuaTable;

namespace {

// Every function takes exactly its arguments; a missing one is not taken for nil.
void ExpectArgs(lua_State* L, int count) {
    if (lua_gettop(L) != count) throw KestroLua::ArgCountError(count, count, lua_gettop(L));
}

template <void (*Binder)(SceneObject*, const LuaTable&, const LuaFunction&)>
int Bind(lua_State* L) {
    ExpectArgs(L, 3);
    Binder(Check<SceneObject*>(L, 1), Check<LuaTable>(L, 2), Check<LuaFunction>(L, 3));
    return 0;
}

int ButtonClicksInChildren(lua_State* L) {
    ExpectArgs(L, 4);
    UiLuaEvent::ButtonClicksInChildren(Check<SceneObject*>(L, 1), Check<LuaTable>(L, 2),
                                       Check<LuaFunction>(L, 3), Check<bool>(L, 4));
    return 0;
}

int ExternalAddInvalidRect(lua_State* L) {
    ExpectArgs(L, 2);
    UiLuaEvent::ExternalAddInvalidRect(Check<SceneObject*>(L, 1), Check<KestroEngine::RectTransform*>(L, 2));
    return 0;
}

int ForceRebuildLayout(lua_State* L) {
    ExpectArgs(L, 1);
    UiLuaEvent::ForceRebuildLayout(Check<KestroEngine::RectTransform*>(L, 1));
    return 0;
}

int SetMaskHollowRectTrans(lua_State* L) {
    ExpectArgs(L, 2);
    UiLuaEvent::SetMaskHollowRectTrans(Check<SceneObject*>(L, 1), Check<KestroEngine::RectTransform*>(L, 2));
    return 0;
}

int SetMaskHollowRect(lua_State* L) {
    ExpectArgs(L, 2);
    UiLuaEvent::SetMaskHollowRect(Check<SceneObject*>(L, 1), Check<KestroEngine::Vector4>(L, 2));
    return 0;
}

int SetInteractable(lua_State* L) {
    ExpectArgs(L, 2);
    UiLuaEvent::SetInteractable(Check<KestroEngine::Component*>(L, 1), Check<bool>(L, 2));
    return 0;
}

}  // namespace

void UiLuaEventWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UiLuaEvent>("UiLuaEvent")
        .RawStatic("ButtonClick", &Bind<&UiLuaEvent::ButtonClick>)
        .RawStatic("ButtonClicksInChildren", &ButtonClicksInChildren)
        .RawStatic("ToggleClick", &Bind<&UiLuaEvent::ToggleClick>)
        .RawStatic("DropdownClick", &Bind<&UiLuaEvent::DropdownClick>)
        .RawStatic("InputFieldChange", &Bind<&UiLuaEvent::InputFieldChange>)
        .RawStatic("InputFieldEndEdit", &Bind<&UiLuaEvent::InputFieldEndEdit>)
        .RawStatic("ScrollRectValueChange", &Bind<&UiLuaEvent::ScrollRectValueChange>)
        .RawStatic("LoopScrollRectValueChange", &Bind<&UiLuaEvent::LoopScrollRectValueChange>)
        .RawStatic("SliderValueChange", &Bind<&UiLuaEvent::SliderValueChange>)
        .RawStatic("EventTriggerDrag", &Bind<&UiLuaEvent::EventTriggerDrag>)
        .RawStatic("EventTriggerDown", &Bind<&UiLuaEvent::EventTriggerDown>)
        .RawStatic("EventTriggerUp", &Bind<&UiLuaEvent::EventTriggerUp>)
        .RawStatic("ExternalOnDown", &Bind<&UiLuaEvent::ExternalOnDown>)
        .RawStatic("ExternalAddInvalidRect", &ExternalAddInvalidRect)
        .RawStatic("ForceRebuildLayout", &ForceRebuildLayout)
        .RawStatic("SetMaskHollowRectTrans", &SetMaskHollowRectTrans)
        .RawStatic("SetMaskHollowRect", &SetMaskHollowRect)
        .RawStatic("MaskHollowDown", &Bind<&UiLuaEvent::MaskHollowDown>)
        .RawStatic("MaskHollowUp", &Bind<&UiLuaEvent::MaskHollowUp>)
        .RawStatic("SetInteractable", &SetInteractable);
}
