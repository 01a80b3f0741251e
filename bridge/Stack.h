#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <lua.hpp>

#include "bridge/LuaError.h"

namespace KestroLua {

// Stack<T> converts one C++ type to and from one Lua value:
//   static void Push(lua_State*, const T&);   pushes exactly one value
//   static T Check(lua_State*, int index);    throws ArgError with Lua's standard texts
// Specialisations live beside the types they convert (objects, value types, JSON, references).
template <class T, class Enable = void>
struct Stack;

// "<expected> expected, got <actual type>", the text of Lua's own type errors.
[[noreturn]] void ThrowTypeError(lua_State* L, int index, std::string_view expected);
[[noreturn]] void ThrowArgError(int index, std::string detail);

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Check(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TBOOLEAN) ThrowTypeError(L, i, "boolean");
        return lua_toboolean(L, i) != 0;
    }
};

inline lua_Number CheckNumber(lua_State* L, int i) {
    const lua_Number n = lua_tonumber(L, i);
    if (n == 0 && !lua_isnumber(L, i)) ThrowTypeError(L, i, "number");
    return n;
}

// Integers truncate toward zero; a value outside the target type is refused rather than wrapped.
template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Check(lua_State* L, int i) {
        const lua_Number n = CheckNumber(L, i);
        // Bounds exclusive of the first value past each end, so the cast below is always defined
        // (NaN fails both tests).
        constexpr bool kWide = sizeof(T) >= 8;
        constexpr auto lo = static_cast<lua_Number>(std::numeric_limits<T>::min()) - (kWide ? 0.0 : 1.0);
        constexpr auto hi = static_cast<lua_Number>(std::numeric_limits<T>::max()) + 1.0;
        if (!((kWide ? n >= lo : n > lo) && n < hi)) ThrowArgError(i, "number has no integer representation");
        return static_cast<T>(n);
    }
};

// A UTF-16 code unit read from a number: truncated toward zero and taken modulo 2^16, as a cast of an
// integer to a 16-bit character.
template <>
struct Stack<char16_t> {
    static void Push(lua_State* L, char16_t v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static char16_t Check(lua_State* L, int i) {
        const lua_Number n = std::trunc(CheckNumber(L, i));
        if (!(n > -9.2e18 && n < 9.2e18)) ThrowArgError(i, "number has no integer representation");
        return static_cast<char16_t>(static_cast<uint16_t>(static_cast<int64_t>(n)));
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Check(lua_State* L, int i) { return static_cast<T>(CheckNumber(L, i)); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static void Push(lua_State* L, T v) { Stack<Underlying>::Push(L, static_cast<Underlying>(v)); }
    static T Check(lua_State* L, int i) { return static_cast<T>(Stack<Underlying>::Check(L, i)); }
};

// Strings follow luaL_checklstring: numbers are accepted and converted.
inline std::string_view CheckStringView(lua_State* L, int i) {
    size_t len = 0;
    const char* s = lua_tolstring(L, i, &len);
    if (!s) ThrowTypeError(L, i, "string");
    return {s, len};
}

template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string_view Check(lua_State* L, int i) { return CheckStringView(L, i); }
};

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string Check(lua_State* L, int i) { return std::string(CheckStringView(L, i)); }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
    }
    static const char* Check(lua_State* L, int i) { return CheckStringView(L, i).data(); }
};

template <size_t N>
struct Stack<char[N]> {
    static void Push(lua_State* L, const char (&v)[N]) { lua_pushstring(L, v); }
};

// Absent or nil is nullopt; trailing optional parameters may be left out by the caller.
template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            Stack<T>::Push(L, *v);
        else
            lua_pushnil(L);
    }
    static std::optional<T> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Stack<T>::Check(L, i);
    }
};

// A required argument that may be nil (nullopt); unlike std::optional it cannot be left out.
template <class T>
struct OrNil {
    std::optional<T> value;
};
template <class T>
struct Stack<OrNil<T>> {
    static OrNil<T> Check(lua_State* L, int i) { return {Stack<std::optional<T>>::Check(L, i)}; }
};

template <class T>
struct IsOptionalArg : std::false_type {};
template <class T>
struct IsOptionalArg<std::optional<T>> : std::true_type {};

namespace Detail {
// Re-raises an element's error as an error of the argument that holds the table.
[[noreturn]] void ThrowElementError(int index, lua_Integer element, const ArgError& inner);
int AbsIndex(lua_State* L, int i);
}  // namespace Detail

// Sequences: a Lua array 1..n.
template <class T>
struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            if constexpr (std::is_same_v<T, bool>)
                Stack<bool>::Push(L, static_cast<bool>(v[k]));
            else
                Stack<T>::Push(L, v[k]);
            lua_rawseti(L, -2, static_cast<int>(k + 1));
        }
    }
    static std::vector<T> Check(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TTABLE) ThrowTypeError(L, i, "table");
        const int at = Detail::AbsIndex(L, i);
        const size_t n = lua_objlen(L, at);
        std::vector<T> out;
        out.reserve(n);
        for (size_t k = 1; k <= n; ++k) {
            lua_rawgeti(L, at, static_cast<int>(k));
            try {
                out.push_back(Stack<T>::Check(L, -1));
            } catch (const ArgError& e) {
                lua_pop(L, 1);
                Detail::ThrowElementError(at, static_cast<lua_Integer>(k), e);
            }
            lua_pop(L, 1);
        }
        return out;
    }
};

// Pushes a function result; returns the number of Lua values.
template <class R>
int PushResult(lua_State* L, R&& value) {
    Stack<std::decay_t<R>>::Push(L, value);
    return 1;
}

template <class T>
void Push(lua_State* L, const T& value) {
    Stack<T>::Push(L, value);
}

template <class T>
T Check(lua_State* L, int index) {
    return Stack<T>::Check(L, index);
}

}  // namespace KestroLua
