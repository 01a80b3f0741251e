// struct.unpack and struct.size on any format and data: a Lua error or values, never a fault.
// Input: one byte giving the format's length, the format, then the data.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <lua.hpp>

#include "bridge/modules/StructModule.h"

namespace {

// Closed at exit, so the leak check at the end sees everything freed.
using StatePtr = std::unique_ptr<lua_State, decltype(&lua_close)>;

lua_State* State() {
    static StatePtr L(
        [] {
            lua_State* s = luaL_newstate();
            luaL_openlibs(s);
            lua_pushcfunction(s, &luaopen_struct);
            lua_call(s, 0, 0);
            const char* probe = R"(
            return function(fmt, data, init)
                pcall(struct.size, fmt)
                local results = {pcall(struct.unpack, fmt, data, init)}
                if results[1] then pcall(function() return struct.pack(fmt, unpack(results, 2, #results - 1)) end) end
            end)";
            if (luaL_dostring(s, probe) != 0) __builtin_trap();
            lua_setglobal(s, "probe");
            return s;
        }(),
        &lua_close);
    return L.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t formatSize = data[0] % (size - 1);
    const auto* format = reinterpret_cast<const char*>(data + 2);
    const size_t rest = size - 2 - formatSize;
    lua_State* L = State();
    lua_getglobal(L, "probe");
    lua_pushlstring(L, format, formatSize);
    lua_pushlstring(L, format + formatSize, rest);
    lua_pushinteger(L, 1 + data[1] % 4);
    if (lua_pcall(L, 3, 0, 0) != 0) __builtin_trap();
    lua_settop(L, 0);
    return 0;
}
