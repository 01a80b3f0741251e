#include "widgets/TweenerWrap.h"

#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "widgets/Tweener.h"

namespace {

// Exactly one argument: a Lua function, a callback made from one, or nil for none.
template <void (Tweener::*Set)(const UIAction&)>
int FinishedCallback(lua_State* L) {
    return KestroLua::Guarded(L, [&] {
        Tweener* tween = KestroLua::CheckObject<Tweener>(L, 1, false);
        const int got = lua_gettop(L) - 1;
        if (got != 1) throw KestroLua::ArgCountError(1, 1, got);
        (tween->*Set)(KestroLua::Check<UIAction>(L, 2));
        return 0;
    });
}

// Any other style would neither wrap nor finish, and run its factor away for ever.
void SetStyle(Tweener& t, int style) {
    t.style = KestroLua::EnumInRange<EaseTool::LoopType>(style, 2, "loop style");
}

}  // namespace

void TweenerWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<Tweener, KestroEngine::Behaviour>("Tweener")
        .RawMethod("SetOnFinished", &FinishedCallback<&Tweener::SetOnFinished>)
        .RawMethod("AddOnFinished", &FinishedCallback<&Tweener::AddOnFinished>)
        .RawMethod("RemoveOnFinished", &FinishedCallback<&Tweener::RemoveOnFinished>)
        .Method("Play", &Tweener::Play)
        .Method("ResetToBeginning", &Tweener::ResetToBeginning)
        .Method("Toggle", &Tweener::Toggle)
        .StaticProperty("current", &Tweener::current, &Tweener::setCurrent)
        .Field("method", &Tweener::method)
        .Property(
            "style", [](const Tweener& t) { return t.style; }, &SetStyle)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("delay", &Tweener::delay)
        .Field("duration", &Tweener::duration)
        .Field("fixedDelta", &Tweener::fixedDelta)
        .Field("tweenGroup", &Tweener::tweenGroup)
        .Property("currentDirection", &Tweener::currentDirection);
}

void Tweener_DirectionWrap::Register(KestroLua::Registrar& reg) {
    using D = Tweener::Direction;
    reg.Enum<D>("Direction")
        .Value("eReverse", D::eReverse)
        .Value("eToggle", D::eToggle)
        .Value("eForward", D::eForward);
}

void Tweener_TriggerWrap::Register(KestroLua::Registrar& reg) {
    using T = Tweener::Trigger;
    reg.Enum<T>("Trigger")
        .Value("eOnPointerEnter", T::eOnPointerEnter)
        .Value("eOnPointerDown", T::eOnPointerDown)
        .Value("eOnPointerClick", T::eOnPointerClick)
        .Value("eOnPointerUp", T::eOnPointerUp)
        .Value("eOnPointerExit", T::eOnPointerExit)
        .Value("None", T::None);
}

void Tweener_ShakeTypeWrap::Register(KestroLua::Registrar& reg) {
    using S = Tweener::ShakeType;
    reg.Enum<S>("ShakeType")
        .Value("ePosition", S::ePosition)
        .Value("eScale", S::eScale)
        .Value("eRotation", S::eRotation);
}
