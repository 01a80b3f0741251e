#pragma once

#include <cxxabi.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include <lua.hpp>

// The native modules are opened into any lua_State (the host's, a test's, a fuzzer's), so they carry
// their own small function boundary instead of depending on the bridge's state object.
namespace NativeModules {

// A bad Lua argument, raised as Lua's standard "bad argument #n to 'f' (...)" error.
class ArgumentError : public std::runtime_error {
public:
    ArgumentError(int arg, const std::string& detail) : std::runtime_error(detail), m_arg(arg) {}
    int arg() const noexcept { return m_arg; }

private:
    int m_arg;
};

// Runs Body. A C++ exception leaves its text on the Lua stack and the Lua error is raised after the
// handler has ended, so the error's unwinding never skips a live C++ destructor. Lua errors raised
// inside the body (out of memory) are foreign exceptions and pass through untouched.
template <int (*Body)(lua_State*)>
int Guarded(lua_State* L) {
    int badArg = 0;
    try {
        return Body(L);
    } catch (const ArgumentError& e) {
        badArg = e.arg();
        lua_pushstring(L, e.what());
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    } catch (...) {
        if (abi::__cxa_current_exception_type() == nullptr) throw;
        lua_pushliteral(L, "unknown C++ exception");
    }
    if (badArg > 0) return luaL_argerror(L, badArg, lua_tostring(L, -1));
    return lua_error(L);
}

inline std::string_view TypeNameAt(lua_State* L, int index) {
    return luaL_typename(L, index);
}

// Argument checks that throw instead of raising, for bodies that hold C++ objects.
inline std::string_view CheckString(lua_State* L, int arg) {
    if (!lua_isstring(L, arg))
        throw ArgumentError(arg, "string expected, got " + std::string(TypeNameAt(L, arg)));
    size_t size = 0;
    const char* data = lua_tolstring(L, arg, &size);
    return {data, size};
}

inline void CheckTable(lua_State* L, int arg) {
    if (lua_type(L, arg) != LUA_TTABLE)
        throw ArgumentError(arg, "table expected, got " + std::string(TypeNameAt(L, arg)));
}

}  // namespace NativeModules
