#include "script/WaitForSignalWrap.h"

#include "bridge/Bridge.h"
#include "script/WaitForSignal.h"

namespace {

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
        .Property("Current", &WaitForSignal::Current, &WaitForSignal::setCurrent)
        .Property("error", &WaitForSignal::error, &WaitForSignal::setError);
}
