/*
 * Answers Lua's indexing, assignment, equality, printing, calling and collection for object
 * userdata and class tables. Member names are looked up raw in upvalue tables, where a light
 * userdata stands for a PropertyInfo and a function for a method. An instance property access then
 * resolves the handle at stack index 1 through its object table, checks the class and runs the
 * accessor inside Guarded, because the checks report failure by throwing. Nothing resolved is kept
 * between calls, so a destroyed object is noticed at the next access.
 */
#include "bridge/Metamethods.h"

#include <string>

#include "bridge/Boundary.h"
#include "bridge/ObjectTable.h"

namespace KestroLua::Metamethods {

using KestroEngine::Object;

namespace {

// Both fields are set together or both stay null, since Resolve writes the class only for a live
// object.
struct Resolved {
    Object* object = nullptr;
    const ClassInfo* cls = nullptr;
};

Resolved ResolveAt(lua_State* L, int index) {
    Resolved r;
    if (const auto* h = ObjectTable::ToHandle(L, index)) r.object = h->table->Resolve(*h, &r.cls);
    return r;
}

// Only real strings go to lua_tostring, which would turn a number key into a string in place.
// Other keys give their type name, so key 5 reads as "number".
std::string KeyText(lua_State* L, int index) {
    const char* s = lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : nullptr;
    return s ? s : luaL_typename(L, index);
}

// The live object a property is read from or written to; it must be of the property's class.
Object* ObjectForProperty(lua_State* L, const PropertyInfo& prop, const char* verb) {
    Resolved r = ResolveAt(L, 1);
    if (!r.object)
        throw ScriptError(std::string("attempt to ") + verb + " '" + prop.name + "' of a destroyed " +
                          prop.owner->name);
    if (!r.cls->IsA(prop.owner->key))
        throw ScriptError(std::string("attempt to ") + verb + " '" + prop.name + "' of " + prop.owner->name +
                          " on a " + r.cls->name);
    return r.object;
}

}  // namespace

// A function or nil found in the members table is returned as it is, so reading an unknown name
// gives nil, not an error.
int ObjectIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_type(L, -1) != LUA_TLIGHTUSERDATA) return 1;
    const auto* prop = static_cast<const PropertyInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return Guarded(L, [&] { return prop->get(L, ObjectForProperty(L, *prop, "read"), *prop); });
}

// The lookup is popped before the setter runs, which leaves the assigned value at index 3. The
// read-only check comes before the object is resolved, so it wins even on a destroyed object.
int ObjectNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    const int kind = lua_type(L, -1);
    const auto* prop =
        kind == LUA_TLIGHTUSERDATA ? static_cast<const PropertyInfo*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 1);
    return Guarded(L, [&] {
        if (prop) {
            if (!prop->set)
                throw ScriptError("property '" + prop->name + "' of " + prop->owner->name + " is read-only");
            prop->set(L, ObjectForProperty(L, *prop, "write"), *prop, 3);
            return 0;
        }
        Resolved r = ResolveAt(L, 1);
        const std::string cls = r.cls ? r.cls->name : std::string("destroyed object");
        if (kind == LUA_TFUNCTION)
            throw ScriptError("cannot assign to method '" + KeyText(L, 2) + "' of " + cls);
        throw ScriptError(cls + " has no field '" + KeyText(L, 2) + "'");
    });
}

int ObjectGc(lua_State* L) {
    if (const auto* h = ObjectTable::ToHandle(L, 1)) h->table->OnCollected(*h);
    return 0;
}

int ObjectEq(lua_State* L) {
    // Destroyed objects are all null, so they equal each other; nil itself never reaches __eq.
    lua_pushboolean(L, ResolveAt(L, 1).object == ResolveAt(L, 2).object);
    return 1;
}

int ObjectToString(lua_State* L) {
    return Guarded(L, [&] {
        Resolved r = ResolveAt(L, 1);
        if (!r.object) {
            lua_pushliteral(L, "null");
            return 1;
        }
        // The nearest class in the chain with its own toString wins; without one, an object named
        // "Door" of class Panel prints as "Door (Panel)".
        for (const ClassInfo* c = r.cls; c; c = c->castBase) {
            if (c->toString) {
                const std::string text = c->toString(*r.object);
                lua_pushlstring(L, text.data(), text.size());
                return 1;
            }
        }
        const std::string text = r.object->name() + " (" + r.cls->name + ")";
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    });
}

int ClassIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
        const auto* prop = static_cast<const PropertyInfo*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        return Guarded(L, [&] { return prop->staticGet(L, *prop); });
    }
    lua_pop(L, 1);
    // Methods are reachable through the class too: Class.Method(obj, ...).
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    // Only functions count here: an instance property has no object to read from, so its name
    // falls through to the base class.
    if (lua_type(L, -1) == LUA_TFUNCTION) return 1;
    lua_pop(L, 1);
    if (lua_type(L, lua_upvalueindex(3)) != LUA_TTABLE) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 2);
    // Unlike the raw lookups above, this honours the base table's own __index, so the search
    // climbs one class at a time.
    lua_gettable(L, lua_upvalueindex(3));
    return 1;
}

int ClassNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_type(L, -1) != LUA_TLIGHTUSERDATA) {
        // Scripts may extend a class table with their own functions.
        lua_pop(L, 1);
        // A raw write stores the key without entering this metamethod again.
        lua_rawset(L, 1);
        return 0;
    }
    const auto* prop = static_cast<const PropertyInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return Guarded(L, [&] {
        if (!prop->staticSet)
            throw ScriptError("property '" + prop->name + "' of " + prop->owner->name + " is read-only");
        prop->staticSet(L, *prop, 3);
        return 0;
    });
}

// Class(a, b) becomes Class.New(a, b): New takes the class's place at index 1, and the two values
// above it are the arguments.
int ClassCall(lua_State* L) {
    lua_getfield(L, 1, "New");
    if (lua_type(L, -1) != LUA_TFUNCTION)
        return luaL_error(L, "%s has no constructor", lua_tostring(L, lua_upvalueindex(1)));
    lua_replace(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int ClassToString(lua_State* L) {
    lua_pushliteral(L, "class ");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_concat(L, 2);
    return 1;
}

}  // namespace KestroLua::Metamethods
