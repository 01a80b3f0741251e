#include "bridge/BridgeLogWrap.h"

#include "bridge/Bridge.h"
#include "bridge/BridgeLog.h"

namespace KestroLua {

namespace {

template <LogLevel Level>
int Write(lua_State* L) {
    if (lua_gettop(L) != 1) throw ArgCountError(1, 1, lua_gettop(L));
    const std::string text = Check<std::string>(L, 1);
    BridgeLog::Write(Level, BridgeLog::useTraceback() ? LuaState::From(L).Traceback(text, 1) : text);
    return 0;
}

}  // namespace

void BridgeLogWrap::Register(Registrar& reg) {
    reg.Class<BridgeLog>("BridgeLog")
        .RawStatic("Info", &Write<LogLevel::Info>)
        .RawStatic("Warning", &Write<LogLevel::Warning>)
        .RawStatic("Error", &Write<LogLevel::Error>)
        .StaticProperty("enabled", &BridgeLog::enabled, &BridgeLog::setEnabled)
        .StaticProperty("useTraceback", &BridgeLog::useTraceback, &BridgeLog::setUseTraceback);
}

}  // namespace KestroLua
