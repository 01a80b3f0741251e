/*
 * Holds the parts of the call thunks that need no template: the thunk for functions that work on
 * the raw Lua stack, the lookups through LuaState, and the wording of object and property errors.
 */
#include "bridge/Thunks.h"

#include "bridge/LuaState.h"

namespace KestroLua::Detail {

int RawThunk(lua_State* L) {
    const auto fn = *static_cast<RawFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Guarded(L, [&] { return fn(L); });
}

void ThrowPropertyValueError(const PropertyInfo& p, const ArgError& e) {
    // Only the detail of e is kept, since an assignment has no argument number to report.
    throw ScriptError("bad value for property '" + p.name + "' of " + p.owner->name + " (" + e.detail() +
                      ")");
}

ObjectTable& ObjectsOf(lua_State* L) {
    return LuaState::From(L).objects();
}

std::string ClassNameOf(lua_State* L, std::type_index type) {
    return LuaState::From(L).classes().NameOf(type);
}

void ThrowObjectError(lua_State* L, int index, std::type_index expected) {
    const std::string name = ClassNameOf(L, expected);
    if (const auto* h = ObjectTable::ToHandle(L, index)) {
        const ClassInfo* cls = nullptr;
        // cls is read only once Resolve has returned an object.
        if (!h->table->Resolve(*h, &cls)) throw ArgError(index, name + " expected, got destroyed object");
        throw ArgError(index, name + " expected, got " + cls->name);
    }
    ThrowTypeError(L, index, name);
}

}  // namespace KestroLua::Detail
