#include "script/WaitForSignalWrap.h"

#include <optional>
#include <string>
#include <utility>

#include "bridge/Bridge.h"
#include "script/WaitForSignal.h"

namespace {

// Current as scripts see it: the text result as a Lua string, otherwise the object (or nil).
struct SignalCurrent {
    KestroEngine::Ref<KestroEngine::Object> object;
    std::optional<std::string> text;
};

}  // namespace

namespace KestroLua {
template <>
struct Stack<SignalCurrent> {
    static void Push(lua_State* L, const SignalCurrent& v) {
        if (v.text)
            Stack<std::string>::Push(L, *v.text);
        else
            Stack<KestroEngine::Ref<KestroEngine::Object>>::Push(L, v.object);
    }
    static SignalCurrent Check(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TSTRING) return {nullptr, Stack<std::string>::Check(L, i)};
        return {Stack<KestroEngine::Ref<KestroEngine::Object>>::Check(L, i), std::nullopt};
    }
};
}  // namespace KestroLua

namespace {

SignalCurrent CurrentOf(const WaitForSignal& signal) {
    return {signal.Current(), signal.currentText()};
}

void SetCurrent(WaitForSignal& signal, SignalCurrent value) {
    if (value.text)
        signal.setCurrentText(std::move(*value.text));
    else
        signal.setCurrent(std::move(value.object));
}

int New(lua_State* L) {
    if (lua_gettop(L) != 0)
        throw KestroLua::ScriptError("invalid arguments to ctor method: WaitForSignal.New");
    KestroLua::Push(L, KestroEngine::MakeRef<WaitForSignal>());
    return 1;
}

}  // namespace

void WaitForSignalWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<WaitForSignal, KestroEngine::Object>("WaitForSignal")
        .Method("MoveNext", &WaitForSignal::MoveNext)
        .Method("Reset", &WaitForSignal::Reset)
        .RawStatic("New", &New)
        .ToString([](const WaitForSignal&) { return std::string("WaitForSignal"); })
        .StaticProperty("done", [] { return WaitForSignal::done(); })
        .Property("isDone", &WaitForSignal::isDone, &WaitForSignal::setIsDone)
        .Property("Current", &CurrentOf, &SetCurrent)
        .Property("error", &WaitForSignal::error, &WaitForSignal::setError);
}
