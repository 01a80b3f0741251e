/*
 * Turns the engine's math structs into Lua tables and back. Push builds a new table with the
 * metatable shared by its type and fills it with raw writes; Check reads the fields raw and
 * returns a C++ copy, so later changes to the table do not reach the struct. Bounds and Ray nest
 * Vector3 tables inside their own. Check tests that the value is a table, not which metatable it
 * has, so a script's plain {x=1, y=2} passes as a Vector2.
 */
#include "bridge/StackMath.h"

#include "bridge/LuaState.h"

namespace KestroLua {

using namespace KestroEngine;

namespace Detail {

// Leaves the new table on top of the stack; the metatable comes from the registry under the
// reference LuaState gives for the type, and lua_setmetatable pops it.
void NewValueTable(lua_State* L, int type, int fields) {
    lua_createtable(L, 0, fields);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LuaState::From(L).ValueMeta(static_cast<ValueType>(type)));
    lua_setmetatable(L, -2);
}

// Expects the table on top of the stack: once key and value are pushed it sits at -3. The raw
// write does not run a __newindex of the metatable.
void SetNumberField(lua_State* L, const char* name, float v) {
    lua_pushstring(L, name);
    lua_pushnumber(L, v);
    lua_rawset(L, -3);
}

void CheckValueTable(lua_State* L, int index, const char* typeName) {
    if (lua_type(L, index) != LUA_TTABLE) ThrowTypeError(L, index, typeName);
}

// The key is pushed before index is used, so index must be absolute or a pseudo-index; a relative
// one would be one slot off.
float NumberField(lua_State* L, int index, const char* name, int arg, const char* typeName) {
    lua_pushstring(L, name);
    lua_rawget(L, index);
    const int type = lua_type(L, -1);
    const float v = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    // The type is tested because lua_tonumber would also accept the string "5"; nil passes with
    // the 0 that lua_tonumber returned.
    if (type != LUA_TNUMBER && type != LUA_TNIL)
        throw ArgError(arg,
                       std::string(typeName) + " expected, field '" + name + "' is " + lua_typename(L, type));
    return v;
}

}  // namespace Detail

namespace {

// Makes a relative index absolute so that later pushes do not shift it: with 3 values on the
// stack, -1 becomes 3 - 1 + 1 = 3. Pseudo-indices stay as they are.
int Abs(lua_State* L, int i) {
    return i > 0 || i <= LUA_REGISTRYINDEX ? i : lua_gettop(L) + i + 1;
}

// N is deduced from both lists, so a name without a value does not compile.
template <class V, size_t N>
void PushFields(lua_State* L, ValueType type, const V& v, const char* const (&names)[N],
                const float (&values)[N]) {
    Detail::NewValueTable(L, static_cast<int>(type), static_cast<int>(N));
    for (size_t k = 0; k < N; ++k) Detail::SetNumberField(L, names[k], values[k]);
    (void)v;
}

// A nested value field (Bounds.center, Ray.origin) read as a Vector3.
Vector3 Vector3Field(lua_State* L, int index, const char* name, int arg, const char* typeName) {
    lua_pushstring(L, name);
    lua_rawget(L, index);
    const int at = lua_gettop(L);
    // Unlike a number field, a nested one has no default: a missing center is an error naming the
    // outer type.
    if (lua_type(L, at) != LUA_TTABLE) {
        const int type = lua_type(L, at);
        lua_pop(L, 1);
        throw ArgError(arg,
                       std::string(typeName) + " expected, field '" + name + "' is " + lua_typename(L, type));
    }
    Vector3 v{Detail::NumberField(L, at, "x", arg, typeName), Detail::NumberField(L, at, "y", arg, typeName),
              Detail::NumberField(L, at, "z", arg, typeName)};
    lua_pop(L, 1);
    return v;
}

}  // namespace

void Stack<Vector2>::Push(lua_State* L, const Vector2& v) {
    PushFields(L, ValueType::Vector2, v, {"x", "y"}, {v.x, v.y});
}
Vector2 Stack<Vector2>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Vector2");
    i = Abs(L, i);
    return {Detail::NumberField(L, i, "x", i, "Vector2"), Detail::NumberField(L, i, "y", i, "Vector2")};
}

void Stack<Vector3>::Push(lua_State* L, const Vector3& v) {
    PushFields(L, ValueType::Vector3, v, {"x", "y", "z"}, {v.x, v.y, v.z});
}
Vector3 Stack<Vector3>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Vector3");
    i = Abs(L, i);
    return {Detail::NumberField(L, i, "x", i, "Vector3"), Detail::NumberField(L, i, "y", i, "Vector3"),
            Detail::NumberField(L, i, "z", i, "Vector3")};
}

void Stack<Vector4>::Push(lua_State* L, const Vector4& v) {
    PushFields(L, ValueType::Vector4, v, {"x", "y", "z", "w"}, {v.x, v.y, v.z, v.w});
}
Vector4 Stack<Vector4>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Vector4");
    i = Abs(L, i);
    return {Detail::NumberField(L, i, "x", i, "Vector4"), Detail::NumberField(L, i, "y", i, "Vector4"),
            Detail::NumberField(L, i, "z", i, "Vector4"), Detail::NumberField(L, i, "w", i, "Vector4")};
}

void Stack<Quaternion>::Push(lua_State* L, const Quaternion& q) {
    PushFields(L, ValueType::Quaternion, q, {"x", "y", "z", "w"}, {q.x, q.y, q.z, q.w});
}
Quaternion Stack<Quaternion>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Quaternion");
    i = Abs(L, i);
    // An absent w reads as 1, the identity's.
    lua_pushliteral(L, "w");
    lua_rawget(L, i);
    // Only nil counts as absent: an explicit w = 0 stays 0, and a w that is not a number goes on
    // to NumberField and is refused.
    const bool hasW = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return {Detail::NumberField(L, i, "x", i, "Quaternion"), Detail::NumberField(L, i, "y", i, "Quaternion"),
            Detail::NumberField(L, i, "z", i, "Quaternion"),
            hasW ? Detail::NumberField(L, i, "w", i, "Quaternion") : 1.0f};
}

void Stack<Color>::Push(lua_State* L, const Color& c) {
    PushFields(L, ValueType::Color, c, {"r", "g", "b", "a"}, {c.r, c.g, c.b, c.a});
}
Color Stack<Color>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Color");
    i = Abs(L, i);
    lua_pushliteral(L, "a");
    lua_rawget(L, i);
    // A missing a reads as 1 but a missing r, g or b as 0, so {r=1} gives (1, 0, 0, 1).
    const bool hasA = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return {Detail::NumberField(L, i, "r", i, "Color"), Detail::NumberField(L, i, "g", i, "Color"),
            Detail::NumberField(L, i, "b", i, "Color"),
            hasA ? Detail::NumberField(L, i, "a", i, "Color") : 1.0f};
}

void Stack<Rect>::Push(lua_State* L, const Rect& r) {
    PushFields(L, ValueType::Rect, r, {"x", "y", "width", "height"}, {r.x, r.y, r.width, r.height});
}
Rect Stack<Rect>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Rect");
    i = Abs(L, i);
    return {Detail::NumberField(L, i, "x", i, "Rect"), Detail::NumberField(L, i, "y", i, "Rect"),
            Detail::NumberField(L, i, "width", i, "Rect"), Detail::NumberField(L, i, "height", i, "Rect")};
}

void Stack<Bounds>::Push(lua_State* L, const Bounds& b) {
    Detail::NewValueTable(L, static_cast<int>(ValueType::Bounds), 2);
    lua_pushliteral(L, "center");
    // The nested Push adds one value above the key, which puts the outer table at -3 for
    // lua_rawset.
    Stack<Vector3>::Push(L, b.center);
    lua_rawset(L, -3);
    lua_pushliteral(L, "extents");
    Stack<Vector3>::Push(L, b.extents);
    lua_rawset(L, -3);
}
Bounds Stack<Bounds>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Bounds");
    i = Abs(L, i);
    Bounds b;
    b.center = Vector3Field(L, i, "center", i, "Bounds");
    b.extents = Vector3Field(L, i, "extents", i, "Bounds");
    return b;
}

void Stack<Ray>::Push(lua_State* L, const Ray& r) {
    Detail::NewValueTable(L, static_cast<int>(ValueType::Ray), 2);
    lua_pushliteral(L, "origin");
    Stack<Vector3>::Push(L, r.origin);
    lua_rawset(L, -3);
    lua_pushliteral(L, "direction");
    Stack<Vector3>::Push(L, r.direction);
    lua_rawset(L, -3);
}
Ray Stack<Ray>::Check(lua_State* L, int i) {
    Detail::CheckValueTable(L, i, "Ray");
    i = Abs(L, i);
    // C++ leaves the order of these two reads open; the result does not depend on it, as each read
    // restores the stack height.
    return Ray(Vector3Field(L, i, "origin", i, "Ray"), Vector3Field(L, i, "direction", i, "Ray"));
}

}  // namespace KestroLua
