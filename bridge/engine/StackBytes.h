#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "bridge/Stack.h"

namespace KestroLua {

// A byte array as scripts see it: one Lua string of the array's full length (an empty array is "").
struct Bytes {
    std::vector<uint8_t> data;

    Bytes() = default;
    explicit Bytes(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}
    explicit Bytes(std::span<const uint8_t> bytes) : data(bytes.begin(), bytes.end()) {}
    explicit Bytes(std::string_view text) : data(text.begin(), text.end()) {}
};

template <>
struct Stack<Bytes> {
    static void Push(lua_State* L, const Bytes& b) {
        lua_pushlstring(L, reinterpret_cast<const char*>(b.data.data()), b.data.size());
    }
    // Only strings: a number is not a byte array.
    static Bytes Check(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING) ThrowTypeError(L, i, "string");
        size_t len = 0;
        const char* s = lua_tolstring(L, i, &len);
        return Bytes(std::string_view(s, len));
    }
};

}  // namespace KestroLua
