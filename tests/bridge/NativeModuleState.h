#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "bridge/modules/PbModule.h"
#include "bridge/modules/QuickLZWrap.h"
#include "bridge/modules/StructModule.h"

// A bare Lua state with the standard libraries and the native modules opened, as the host opens
// them, plus `QuickLZ` in the globals.
class NativeModuleState {
public:
    NativeModuleState() : m_state(luaL_newstate(), &lua_close) {
        lua_State* L = m_state.get();
        luaL_openlibs(L);
        lua_pushcfunction(L, &luaopen_pb);
        lua_call(L, 0, 0);
        lua_pushcfunction(L, &luaopen_struct);
        lua_call(L, 0, 0);
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        RegisterQuickLZ(L);
        lua_settop(L, 0);
    }

    lua_State* L() const { return m_state.get(); }

    // Runs `chunk`; returns its error message, or an empty text when it ran. Results are dropped.
    std::string Run(std::string_view chunk) const {
        lua_State* L = m_state.get();
        std::string error;
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* message = lua_tostring(L, -1);
            error = message != nullptr ? message : "(non-string error)";
        }
        lua_settop(L, 0);
        return error;
    }

    void SetGlobalString(const char* name, std::string_view bytes) const {
        lua_pushlstring(L(), bytes.data(), bytes.size());
        lua_setglobal(L(), name);
    }

    std::string GlobalString(const char* name) const {
        lua_getglobal(L(), name);
        size_t size = 0;
        const char* s = lua_tolstring(L(), -1, &size);
        std::string value = s != nullptr ? std::string(s, size) : std::string();
        lua_pop(L(), 1);
        return value;
    }

private:
    std::unique_ptr<lua_State, decltype(&lua_close)> m_state;
};
