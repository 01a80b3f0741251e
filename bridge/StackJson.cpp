#include "bridge/StackJson.h"

#include <cmath>
#include <string>

namespace KestroLua {

using nlohmann::json;

namespace {

void PushValue(lua_State* L, const json& j, int depth, bool nested) {
    if (depth > Stack<json>::kMaxDepth) throw std::runtime_error("JSON nested too deeply");
    luaL_checkstack(L, 3, "JSON nested too deeply");
    switch (j.type()) {
        case json::value_t::null:
            if (nested)
                lua_pushlightuserdata(L, nullptr);
            else
                lua_pushnil(L);
            return;
        case json::value_t::boolean:
            lua_pushboolean(L, j.get<bool>());
            return;
        case json::value_t::number_integer:
            lua_pushnumber(L, static_cast<lua_Number>(j.get<int64_t>()));
            return;
        case json::value_t::number_unsigned:
            lua_pushnumber(L, static_cast<lua_Number>(j.get<uint64_t>()));
            return;
        case json::value_t::number_float:
            lua_pushnumber(L, j.get<double>());
            return;
        case json::value_t::string: {
            const auto& s = j.get_ref<const std::string&>();
            lua_pushlstring(L, s.data(), s.size());
            return;
        }
        case json::value_t::binary: {
            const auto& b = j.get_binary();
            lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
            return;
        }
        case json::value_t::array: {
            lua_createtable(L, static_cast<int>(j.size()), 0);
            int k = 1;
            for (const json& e : j) {
                PushValue(L, e, depth + 1, true);
                lua_rawseti(L, -2, k++);
            }
            return;
        }
        case json::value_t::object: {
            lua_createtable(L, 0, static_cast<int>(j.size()));
            for (auto it = j.begin(); it != j.end(); ++it) {
                lua_pushlstring(L, it.key().data(), it.key().size());
                PushValue(L, it.value(), depth + 1, true);
                lua_rawset(L, -3);
            }
            return;
        }
        case json::value_t::discarded:
            lua_pushnil(L);
            return;
    }
}

std::string KeyName(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        const lua_Number n = lua_tonumber(L, index);
        if (std::floor(n) == n && std::abs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    }
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return std::string(s, len);
}

json ReadValue(lua_State* L, int index, int arg, int depth);

json ReadTable(lua_State* L, int index, int arg, int depth) {
    if (depth > Stack<json>::kMaxDepth) throw ArgError(arg, "table nested too deeply for JSON (or a cycle)");
    luaL_checkstack(L, 4, "table nested too deeply for JSON");
    // An array when the keys are exactly 1..n.
    size_t count = 0;
    bool array = true;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        ++count;
        if (lua_type(L, -2) != LUA_TNUMBER) {
            array = false;
        } else {
            const lua_Number k = lua_tonumber(L, -2);
            if (k < 1 || std::floor(k) != k) array = false;
        }
        lua_pop(L, 1);
    }
    if (array && count > 0 && lua_objlen(L, index) == count) {
        json out = json::array();
        for (size_t k = 1; k <= count; ++k) {
            lua_rawgeti(L, index, static_cast<int>(k));
            out.push_back(ReadValue(L, lua_gettop(L), arg, depth + 1));
            lua_pop(L, 1);
        }
        return out;
    }
    json out = json::object();
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const int keyType = lua_type(L, -2);
        if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER)
            throw ArgError(arg, std::string("cannot convert a ") + lua_typename(L, keyType) + " key to JSON");
        lua_pushvalue(L, -2);  // KeyName may convert in place; keep lua_next's key intact
        std::string key = KeyName(L, -1);
        lua_pop(L, 1);
        out[std::move(key)] = ReadValue(L, lua_gettop(L), arg, depth + 1);
        lua_pop(L, 1);
    }
    return out;
}

json ReadValue(lua_State* L, int index, int arg, int depth) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return nullptr;
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: {
            const lua_Number n = lua_tonumber(L, index);
            if (std::floor(n) == n && std::abs(n) < 9007199254740992.0) return static_cast<int64_t>(n);
            if (!std::isfinite(n)) throw ArgError(arg, "cannot convert a non-finite number to JSON");
            return n;
        }
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            return std::string(s, len);
        }
        case LUA_TTABLE:
            return ReadTable(L, index, arg, depth);
        case LUA_TLIGHTUSERDATA:
            if (!lua_touserdata(L, index)) return nullptr;
            [[fallthrough]];
        default:
            throw ArgError(arg, std::string("cannot convert a ") + luaL_typename(L, index) + " to JSON");
    }
}

}  // namespace

void Stack<json>::Push(lua_State* L, const json& j) {
    PushValue(L, j, 0, false);
}

json Stack<json>::Check(lua_State* L, int i) {
    const int index = i > 0 || i <= LUA_REGISTRYINDEX ? i : lua_gettop(L) + i + 1;
    return ReadValue(L, index, index, 0);
}

}  // namespace KestroLua
