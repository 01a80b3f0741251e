#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "bridge/Delegate.h"

// Turns a Lua function, optionally with a self table passed as its first argument, into a host delegate
// of one of the callback types scripts may make. The types are registered once, on first use, each under
// its printed name (the full name, nested names joined with a dot, as "SDKBase.SDKCallback"). Delegates
// made from one function (and one self table) for one type share one Lua target while any of them lives;
// the same function asked for another type gets a target of its own. Main thread only.
class DelegateFactory {
public:
    // A type's creator: pushes a delegate of that type calling func, with self first when flag is set.
    // No function gives the type's no-op delegate.
    using DelegateValue = void (*)(lua_State* L, const KestroLua::LuaFunction& func,
                                   const KestroLua::LuaTable& self, bool flag);

    // Empties the registry and adds every callback type in its fixed order.
    static void Register();
    // Registers the types unless that has been done; the binding calls it before any constructor.
    static void EnsureRegistered();

    // A delegate of type D calling func; with a self table, func gets it first (nil when the table is
    // none: the self slot stays). The no-op delegate when func is none or released. LuaError "Delegate
    // <name> not register" for a type the factory does not know. The binding's member glue, constructors
    // and + operator come here (the bridge's delegate routes).
    template <class D>
    static D CreateDelegate(const KestroLua::LuaFunction& func) {
        return Create<D>(func, {}, false);
    }
    template <class D>
    static D CreateDelegate(const KestroLua::LuaFunction& func, const KestroLua::LuaTable& self) {
        return Create<D>(func, self, true);
    }
    // The same by printed name, the delegate pushed onto L.
    static void CreateDelegate(lua_State* L, std::string_view typeName, const KestroLua::LuaFunction& func,
                               const KestroLua::LuaTable& self = {});

    // obj without its first Lua entry calling func (whatever its self table); obj when there is none.
    template <class D>
    static D RemoveDelegate(D obj, const KestroLua::LuaFunction& func) {
        obj.Remove(func);
        return obj;
    }
    // obj without its first run of dg's entries; obj when there is none.
    template <class D>
    static D RemoveDelegate(D obj, const D& dg) {
        obj.Remove(dg);
        return obj;
    }

    static bool IsRegistered(const void* type);
    static bool IsRegistered(std::string_view typeName);
    // Printed names in registration order.
    static std::vector<std::string> RegisteredTypes();

private:
    template <class D>
    static D Create(const KestroLua::LuaFunction& func, const KestroLua::LuaTable& self, bool withSelf) {
        static_assert(KestroLua::IsDelegate<D>::value);
        if (!IsRegistered(KestroLua::TypeKey<D>())) ThrowNotRegistered(PrintedName(typeid(D)));
        if (!func.valid()) return D{};
        return KestroLua::MakeDelegate<D>(func.link()->L, func, self, withSelf);
    }
    template <class D>
    static void Add(std::string name);
    static void AddType(const void* type, std::string name, DelegateValue creator);
    // The demangled C++ name, for types that have no printed name.
    static std::string PrintedName(const std::type_info& type);
    [[noreturn]] static void ThrowNotRegistered(std::string_view name);
    [[noreturn]] static void RefuseType(const std::type_info& type);
};
