#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <lua.hpp>

#include "bridge/ClassRegistry.h"
#include "bridge/Thunks.h"
#include "bridge/TypeKey.h"

namespace KestroLua {

class LuaState;
template <class T>
class ClassBuilder;
template <class E>
class EnumBuilder;

namespace Detail {
template <class T>
bool IsInstanceOf(const KestroEngine::Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}
}  // namespace Detail

// The registration DSL over the module tree. Opening a module creates or reopens a table inside
// the module currently open (the global table when none is); closing returns to the enclosing one.
// Classes, functions and enums go into the module currently open.
class Registrar {
public:
    explicit Registrar(LuaState& state);
    ~Registrar();
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;

    // "" is the global module; dotted names open nested modules in one step.
    Registrar& BeginModule(std::string_view name);
    Registrar& EndModule();

    // A class under its Lua name on Base, its registered base class: a class of engine objects names
    // its base (KestroEngine::Object at the root), and a base not registered yet is a std::logic_error
    // naming both. Base is normally a C++ base of T; a class shown to scripts on a base it does not derive
    // from names in CastBase the registered class it really derives from, so the shown base's own members
    // refuse its objects instead of casting them. Registering a class again reopens it.
    template <class T, class Base = void, class CastBase = Base>
    ClassBuilder<T> Class(std::string_view name);

    template <class F>
    Registrar& Function(std::string_view name, F fn) {
        Detail::PushFunction(m_L, fn);
        SetInModule(name);
        return *this;
    }
    Registrar& RawFunction(std::string_view name, lua_CFunction fn) {
        return Function(name, static_cast<Detail::RawFunction>(fn));
    }

    template <class E>
    EnumBuilder<E> Enum(std::string_view name);

    // A Lua function that makes a delegate of type D from (function[, self table]); defined in
    // bridge/Delegate.h.
    template <class D>
    Registrar& DelegateConstructor(std::string_view name);

    // Registers class T on first need: a require of requireName or the first push of a T.
    template <class T>
    Registrar& Preload(std::string requireName, LazyOpener open);

    lua_State* L() const noexcept { return m_L; }
    LuaState& state() const noexcept { return m_state; }
    ClassRegistry& classes() const noexcept;

    // Sets the value on top of the stack (popped) as name in the current module.
    void SetInModule(std::string_view name);
    // Pushes the current module table.
    void PushModule();

private:
    LuaState& m_state;
    lua_State* m_L;
    int m_baseTop;
    int m_depth = 0;
};

template <class T>
class ClassBuilder {
public:
    ClassBuilder(Registrar& reg, ClassInfo& cls) : m_reg(reg), m_cls(cls), m_L(reg.L()) {}

    ClassInfo& info() const noexcept { return m_cls; }

    // A member function of T (or of a base), or a callable taking T&, const T& or T* first.
    template <class F>
    ClassBuilder& Method(std::string_view name, F fn) {
        Detail::PushMethod<T>(m_L, fn);
        classes().AddMember(m_L, m_cls, name);
        return *this;
    }
    // A lua_CFunction that finds self at index 1 itself.
    ClassBuilder& RawMethod(std::string_view name, lua_CFunction fn) {
        Detail::PushFunction(m_L, static_cast<Detail::RawFunction>(fn));
        classes().AddMember(m_L, m_cls, name);
        return *this;
    }
    template <class F>
    ClassBuilder& Static(std::string_view name, F fn) {
        Detail::PushFunction(m_L, fn);
        SetInClassTable(name);
        return *this;
    }
    // A static function pointer known at compile time (Static<&T::F>("F")): the call goes straight to
    // it, which is what a hot static wants.
    template <auto Fn>
    ClassBuilder& Static(std::string_view name) {
        Detail::PushFixedFunction<Fn>(m_L);
        SetInClassTable(name);
        return *this;
    }
    ClassBuilder& RawStatic(std::string_view name, lua_CFunction fn) {
        return Static(name, static_cast<Detail::RawFunction>(fn));
    }

    template <class G>
    ClassBuilder& Property(std::string_view name, G getter) {
        AddProperty(name, &Detail::GetThunk<T, G>, getter, nullptr, 0);
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Property(std::string_view name, G getter, S setter) {
        AddProperty(name, &Detail::GetThunk<T, G>, getter, &Detail::SetThunk<T, S>, setter);
        return *this;
    }
    template <class M>
    ClassBuilder& Field(std::string_view name, M T::*field) {
        return Property(name, field, field);
    }
    template <class M>
    ClassBuilder& ReadOnlyField(std::string_view name, M T::*field) {
        return Property(name, field);
    }

    template <class G>
    ClassBuilder& StaticProperty(std::string_view name, G getter) {
        AddStaticProperty(name, &Detail::StaticGetThunk<G>, getter, nullptr, 0);
        return *this;
    }
    template <class G, class S>
    ClassBuilder& StaticProperty(std::string_view name, G getter, S setter) {
        AddStaticProperty(name, &Detail::StaticGetThunk<G>, getter, &Detail::StaticSetThunk<S>, setter);
        return *this;
    }
    template <class V>
    ClassBuilder& StaticField(std::string_view name, V* field) {
        return StaticProperty(name, field, field);
    }
    template <class V>
    ClassBuilder& ReadOnlyStaticField(std::string_view name, V* field) {
        return StaticProperty(name, field);
    }

    // New(args...) and Class(args...) make a T with these constructor arguments.
    template <class... A>
    ClassBuilder& Constructor() {
        return Static("New", [](A... a) { return KestroEngine::MakeRef<T>(std::forward<A>(a)...); });
    }
    template <class F>
    ClassBuilder& Factory(F fn) {
        return Static("New", fn);
    }

    // Text for __tostring; the default is "name (Class)".
    template <class F>
    ClassBuilder& ToString(F fn) {
        m_cls.toString = [fn](KestroEngine::Object& o) -> std::string { return fn(*ObjectCast<T>(&o)); };
        return *this;
    }

    // An enum nested in the class's table (Class.Enum.Value).
    template <class E>
    EnumBuilder<E> Enum(std::string_view name);

private:
    ClassRegistry& classes() const { return m_reg.classes(); }

    void SetInClassTable(std::string_view name) {
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_cls.classTable);
        lua_pushlstring(m_L, name.data(), name.size());
        lua_pushvalue(m_L, -3);
        lua_rawset(m_L, -3);
        lua_pop(m_L, 2);
    }

    template <class G, class S>
    void AddProperty(std::string_view name, PropertyInfo::Getter get, G getter, PropertyInfo::Setter set,
                     S setter) {
        PropertyInfo& p = m_cls.properties.emplace_back();
        p.name = std::string(name);
        p.owner = &m_cls;
        p.get = get;
        Detail::StoreAccessor(p.getterData, getter);
        if (set) {
            p.set = set;
            Detail::StoreAccessor(p.setterData, setter);
        }
        lua_pushlightuserdata(m_L, &p);
        classes().AddMember(m_L, m_cls, name);
    }

    template <class G, class S>
    void AddStaticProperty(std::string_view name, PropertyInfo::StaticGetter get, G getter,
                           PropertyInfo::StaticSetter set, S setter) {
        PropertyInfo& p = m_cls.properties.emplace_back();
        p.name = std::string(name);
        p.owner = &m_cls;
        p.staticGet = get;
        Detail::StoreAccessor(p.getterData, getter);
        if (set) {
            p.staticSet = set;
            Detail::StoreAccessor(p.setterData, setter);
        }
        lua_pushlightuserdata(m_L, &p);
        classes().AddStatic(m_L, m_cls, name);
    }

    Registrar& m_reg;
    ClassInfo& m_cls;
    lua_State* m_L;
};

// An enumeration: a read-only table of its values (numbers), placed in a module or class table.
template <class E>
class EnumBuilder {
public:
    // Expects the target table on top of the stack; leaves the stack as it found it.
    EnumBuilder(lua_State* L, std::string_view name) : m_L(L) { m_values = Open(L, name); }
    EnumBuilder& Value(std::string_view name, E value) {
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_values);
        lua_pushlstring(m_L, name.data(), name.size());
        Stack<E>::Push(m_L, value);
        lua_rawset(m_L, -3);
        lua_pop(m_L, 1);
        return *this;
    }

private:
    // Returns a registry reference to the values table (created, or the one of an earlier
    // registration of the same name).
    static int Open(lua_State* L, std::string_view name);

    lua_State* m_L;
    int m_values;
};

namespace Detail {
int OpenEnum(lua_State* L, std::string_view name);
}

template <class E>
int EnumBuilder<E>::Open(lua_State* L, std::string_view name) {
    return Detail::OpenEnum(L, name);
}

namespace Detail {
[[noreturn]] void ThrowBaseNotRegistered(std::string_view name, const std::string& baseName);
}

template <class T, class Base, class CastBase>
ClassBuilder<T> Registrar::Class(std::string_view name) {
    ClassRegistry& reg = classes();
    ClassInfo* cls = reg.Find(typeid(T));
    if (!cls) {
        ClassInfo* base = nullptr;
        ClassInfo* castBase = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<CastBase, T>, "the cast base must be a base class of T");
            static_assert(std::is_same_v<Base, CastBase> || std::is_base_of_v<CastBase, Base>,
                          "a shown base must derive from the cast base");
            const auto find = [&](std::type_index type) {
                ClassInfo* found = reg.Find(type);
                if (!found && reg.OpenLazy(m_L, type)) found = reg.Find(type);
                return found;
            };
            base = find(typeid(Base));
            if constexpr (std::is_same_v<Base, KestroEngine::Object>)
                if (!base) base = &reg.EnsureRoot(m_L);
            if (!base) Detail::ThrowBaseNotRegistered(name, reg.NameOf(typeid(Base)));
            castBase = std::is_same_v<Base, CastBase> ? base : find(typeid(CastBase));
            if (!castBase) Detail::ThrowBaseNotRegistered(name, reg.NameOf(typeid(CastBase)));
        } else {
            static_assert(!kIsObjectClass<T> || std::is_same_v<T, KestroEngine::Object>,
                          "a class of engine objects names its base");
        }
        bool (*isInstance)(const KestroEngine::Object*) = nullptr;
        if constexpr (kIsObjectClass<T>) isInstance = &Detail::IsInstanceOf<T>;
        PushModule();
        lua_pushlstring(m_L, name.data(), name.size());
        lua_rawget(m_L, -2);
        const int adopt = lua_istable(m_L, -1) ? lua_gettop(m_L) : 0;
        cls = &reg.Create(m_L, std::string(name), typeid(T), TypeKey<T>(), base, isInstance, adopt);
        cls->castBase = castBase;
        lua_pop(m_L, 2);
    }
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, cls->classTable);
    SetInModule(name);
    return ClassBuilder<T>(*this, *cls);
}

template <class E>
EnumBuilder<E> Registrar::Enum(std::string_view name) {
    PushModule();
    EnumBuilder<E> builder(m_L, name);
    lua_pop(m_L, 1);
    return builder;
}

template <class T>
template <class E>
EnumBuilder<E> ClassBuilder<T>::Enum(std::string_view name) {
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_cls.classTable);
    EnumBuilder<E> builder(m_L, name);
    lua_pop(m_L, 1);
    return builder;
}

template <class T>
Registrar& Registrar::Preload(std::string requireName, LazyOpener open) {
    bool (*isInstance)(const KestroEngine::Object*) = nullptr;
    if constexpr (kIsObjectClass<T>)
        isInstance = &Detail::IsInstanceOf<T>;
    else
        isInstance = [](const KestroEngine::Object*) { return false; };
    classes().AddLazy(m_L, std::move(requireName), typeid(T), isInstance, open);
    return *this;
}

}  // namespace KestroLua
