#pragma once

#include <lua.hpp>

#include "bridge/Stack.h"
#include "engine/math/Math.h"

// Value types as Lua tables with the base script's shared metatables, read field by field.
namespace KestroLua {

namespace Detail {
// Pushes a new table with `fields` slots and the metatable of `type`.
void NewValueTable(lua_State* L, int type, int fields);
void SetNumberField(lua_State* L, const char* name, float v);
// Reads a number field of the table at index (0 when absent); a non-number is an error of `arg`.
float NumberField(lua_State* L, int index, const char* name, int arg, const char* typeName);
void CheckValueTable(lua_State* L, int index, const char* typeName);
}  // namespace Detail

template <>
struct Stack<KestroEngine::Vector2> {
    static void Push(lua_State* L, const KestroEngine::Vector2& v);
    static KestroEngine::Vector2 Check(lua_State* L, int i);
};
template <>
struct Stack<KestroEngine::Vector3> {
    static void Push(lua_State* L, const KestroEngine::Vector3& v);
    static KestroEngine::Vector3 Check(lua_State* L, int i);
};
template <>
struct Stack<KestroEngine::Vector4> {
    static void Push(lua_State* L, const KestroEngine::Vector4& v);
    static KestroEngine::Vector4 Check(lua_State* L, int i);
};
template <>
struct Stack<KestroEngine::Quaternion> {
    static void Push(lua_State* L, const KestroEngine::Quaternion& q);
    static KestroEngine::Quaternion Check(lua_State* L, int i);
};
template <>
struct Stack<KestroEngine::Color> {
    static void Push(lua_State* L, const KestroEngine::Color& c);
    static KestroEngine::Color Check(lua_State* L, int i);
};
template <>
struct Stack<KestroEngine::Rect> {
    static void Push(lua_State* L, const KestroEngine::Rect& r);
    static KestroEngine::Rect Check(lua_State* L, int i);
};
template <>
struct Stack<KestroEngine::Bounds> {
    static void Push(lua_State* L, const KestroEngine::Bounds& b);
    static KestroEngine::Bounds Check(lua_State* L, int i);
};
template <>
struct Stack<KestroEngine::Ray> {
    static void Push(lua_State* L, const KestroEngine::Ray& r);
    static KestroEngine::Ray Check(lua_State* L, int i);
};

}  // namespace KestroLua
