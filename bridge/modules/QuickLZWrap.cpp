#include "bridge/modules/QuickLZWrap.h"

#include <cmath>

#include "bridge/modules/ModuleBoundary.h"
#include "bridge/modules/QuickLZ.h"

namespace {

using NativeModules::ArgumentError;
using NativeModules::CheckString;

std::span<const std::uint8_t> BytesArg(lua_State* L, int arg) {
    std::string_view s = CheckString(L, arg);
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

int LevelArg(lua_State* L, int arg) {
    if (lua_type(L, arg) != LUA_TNUMBER)
        throw ArgumentError(arg, "number expected, got " + std::string(luaL_typename(L, arg)));
    lua_Number n = lua_tonumber(L, arg);
    if (n != std::trunc(n) || n < -1e9 || n > 1e9)
        throw ArgumentError(arg, "number has no integer representation");
    return static_cast<int>(n);
}

void PushBytes(lua_State* L, const std::vector<std::uint8_t>& bytes) {
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

int SizeDecompressed(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(QuickLZ::sizeDecompressed(BytesArg(L, 1))));
    return 1;
}

int SizeCompressed(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(QuickLZ::sizeCompressed(BytesArg(L, 1))));
    return 1;
}

int Compress(lua_State* L) {
    PushBytes(L, QuickLZ::compress(BytesArg(L, 1), LevelArg(L, 2)));
    return 1;
}

int Decompress(lua_State* L) {
    PushBytes(L, QuickLZ::decompress(BytesArg(L, 1)));
    return 1;
}

}  // namespace

void RegisterQuickLZ(lua_State* L) {
    static const luaL_Reg functions[] = {
        {"sizeDecompressed", &NativeModules::Guarded<&SizeDecompressed>},
        {"sizeCompressed", &NativeModules::Guarded<&SizeCompressed>},
        {"compress", &NativeModules::Guarded<&Compress>},
        {"decompress", &NativeModules::Guarded<&Decompress>},
    };
    lua_newtable(L);
    for (const luaL_Reg& f : functions) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, -2, f.name);
    }
    lua_setfield(L, -2, "QuickLZ");
}
