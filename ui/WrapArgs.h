#pragma once

#include <string>
#include <string_view>

#include "bridge/Bridge.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

// Arguments of the window framework's wraps. Engine classes reach scripts as their nearest registered
// class, so components are taken as components and checked for the class the call needs.
namespace WrapArgs {

// The component at `index` as a T; null stays null, anything else is an argument error.
template <class T>
T* As(KestroEngine::Component* component, int index, std::string_view expected) {
    if (!component) return nullptr;
    if (auto* typed = dynamic_cast<T*>(component)) return typed;
    throw KestroLua::ArgError(index,
                              std::string(expected) + " expected, got " + std::string(component->typeName()));
}

// The same, where the call cannot do without one.
template <class T>
T& Required(KestroEngine::Component* component, int index, std::string_view expected) {
    T* typed = As<T>(component, index, expected);
    if (!typed) throw KestroLua::ArgError(index, std::string(expected) + " expected, got nil");
    return *typed;
}

// A component type as scripts name it: its registered type name, or nil.
struct ComponentType {
    const KestroEngine::TypeInfo* info = nullptr;
};

}  // namespace WrapArgs

template <>
struct KestroLua::Stack<WrapArgs::ComponentType> {
    static WrapArgs::ComponentType Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TSTRING) ThrowTypeError(L, i, "component type name");
        const std::string_view name = CheckStringView(L, i);
        const KestroEngine::TypeInfo* info = KestroEngine::TypeRegistry::Find(name);
        if (!info) ThrowArgError(i, "no component type named '" + std::string(name) + "'");
        return {info};
    }
};
