#pragma once

#include <exception>

#include <lua.hpp>

#include "bridge/LuaError.h"

namespace KestroLua {

namespace Detail {
// True for an exception thrown by LuaJIT's own unwinder (a Lua error), which must pass untouched.
bool IsForeignException() noexcept;
void RecordHostException(lua_State* L, std::exception_ptr e, const char* what) noexcept;
// Each expects its message on top of the stack and raises; none returns.
int RaiseArgError(lua_State* L, int index);
int RaiseCountError(lua_State* L, int expectedMin, int expectedMax, int got);
int RaiseHostError(lua_State* L);
}  // namespace Detail

// Runs the body of a lua_CFunction. Every C++ exception is caught, its text put on the Lua stack,
// and the Lua error raised only after the catch block has ended, so no unwinding skips a live
// destructor. Lua errors raised inside the body (out of memory) pass through unchanged.
template <class Body>
int Guarded(lua_State* L, Body&& body) {
    int argIndex = 0;
    int countMin = 0, countMax = 0, countGot = 0;
    bool prefixWhere = false;
    try {
        return body();
    } catch (const ArgError& e) {
        argIndex = e.index();
        lua_pushlstring(L, e.detail().data(), e.detail().size());
    } catch (const ArgCountError& e) {
        argIndex = -1;
        countMin = e.expectedMin();
        countMax = e.expectedMax();
        countGot = e.got();
    } catch (const LuaError& e) {
        lua_pushstring(L, e.what());
    } catch (const ScriptError& e) {
        lua_pushstring(L, e.what());
        prefixWhere = true;
    } catch (const std::exception& e) {
        Detail::RecordHostException(L, std::current_exception(), e.what());
        lua_pushstring(L, e.what());
        prefixWhere = true;
    } catch (...) {
        if (Detail::IsForeignException()) throw;
        Detail::RecordHostException(L, std::current_exception(), "unknown C++ exception");
        lua_pushliteral(L, "unknown C++ exception");
        prefixWhere = true;
    }
    if (argIndex > 0) return Detail::RaiseArgError(L, argIndex);
    if (argIndex < 0) return Detail::RaiseCountError(L, countMin, countMax, countGot);
    if (prefixWhere) return Detail::RaiseHostError(L);
    return lua_error(L);
}

}  // namespace KestroLua
