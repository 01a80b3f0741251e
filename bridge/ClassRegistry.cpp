#include "bridge/ClassRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "bridge/Boundary.h"
#include "bridge/Metamethods.h"
#include "bridge/Registrar.h"
#include "bridge/StackGuard.h"
#include "bridge/TypeKey.h"
#include "engine/core/Object.h"

namespace KestroLua {

using KestroEngine::Object;

namespace {

int NewRef(lua_State* L) {
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void CopyTable(lua_State* L, int from, int to) {
    lua_pushnil(L);
    while (lua_next(L, from)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, to);
    }
}

bool IsObject(const Object*) {
    return true;
}

}  // namespace

void ClassRegistry::Init(lua_State* L) {
    StackGuard guard(L);
    // One closure each, shared by every metatable: Lua 5.1 calls __eq only when both operands
    // carry the very same metamethod.
    lua_pushcfunction(L, Metamethods::ObjectGc);
    m_gcRef = NewRef(L);
    lua_pushcfunction(L, Metamethods::ObjectEq);
    m_eqRef = NewRef(L);
    lua_pushcfunction(L, Metamethods::ObjectToString);
    m_toStringRef = NewRef(L);
    // __index of classes with properties, in Lua: the interpreter enters a Lua metamethod faster
    // than a C one, and methods (the common case) then cost one table lookup.
    static const char kIndexFactory[] =
        "local type = type "
        "return function(members, getprop) return function(self, key) "
        "local v = members[key] if type(v) ~= 'userdata' then return v end return getprop(self, key) end end";
    luaL_loadbuffer(L, kIndexFactory, sizeof(kIndexFactory) - 1, "=KestroLua/Index");
    lua_call(L, 0, 1);
    m_indexFactoryRef = NewRef(L);
}

ClassInfo& ClassRegistry::Create(lua_State* L, std::string name, std::type_index type, const void* key,
                                 ClassInfo* base, bool (*isInstance)(const Object*), int adoptIndex) {
    StackGuard guard(L);
    if (adoptIndex < 0) adoptIndex = lua_gettop(L) + adoptIndex + 1;
    ClassInfo& cls = m_classes.emplace_back(std::move(name), type, key);
    cls.base = base;
    cls.castBase = base;
    cls.depth = base ? base->depth + 1 : 0;
    cls.isInstance = isInstance;

    lua_newtable(L);  // members
    const int members = lua_gettop(L);
    lua_newtable(L);  // static properties
    const int statics = lua_gettop(L);
    if (base) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, base->members);
        CopyTable(L, lua_gettop(L), members);
        lua_pop(L, 1);
        lua_rawgeti(L, LUA_REGISTRYINDEX, base->statics);
        CopyTable(L, lua_gettop(L), statics);
        lua_pop(L, 1);
    }

    lua_createtable(L, 0, 6);  // instance metatable
    cls.hasProperties = base && base->hasProperties;
    if (cls.hasProperties) {
        PushIndexFunction(L, members);
    } else {
        lua_pushvalue(L, members);
    }
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, members);
    lua_pushcclosure(L, Metamethods::ObjectNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_gcRef);
    lua_setfield(L, -2, "__gc");
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_eqRef);
    lua_setfield(L, -2, "__eq");
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_toStringRef);
    lua_setfield(L, -2, "__tostring");
    lua_pushstring(L, cls.name.c_str());
    lua_setfield(L, -2, "__name");
    const int meta = lua_gettop(L);

    if (adoptIndex)
        lua_pushvalue(L, adoptIndex);
    else
        lua_newtable(L);
    const int classTable = lua_gettop(L);
    lua_createtable(L, 0, 5);  // class table's metatable
    lua_pushvalue(L, statics);
    lua_pushvalue(L, members);
    if (base)
        lua_rawgeti(L, LUA_REGISTRYINDEX, base->classTable);
    else
        lua_pushnil(L);
    lua_pushcclosure(L, Metamethods::ClassIndex, 3);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, statics);
    lua_pushcclosure(L, Metamethods::ClassNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushstring(L, cls.name.c_str());
    lua_pushcclosure(L, Metamethods::ClassCall, 1);
    lua_setfield(L, -2, "__call");
    lua_pushstring(L, cls.name.c_str());
    lua_pushcclosure(L, Metamethods::ClassToString, 1);
    lua_setfield(L, -2, "__tostring");
    lua_setmetatable(L, classTable);
    // The class table answers for its instances' metatable, so scripts can tell classes apart.
    lua_pushvalue(L, classTable);
    lua_setfield(L, meta, "class");

    lua_pushvalue(L, classTable);
    cls.classTable = NewRef(L);
    lua_pushvalue(L, meta);
    cls.instanceMeta = NewRef(L);
    lua_pushvalue(L, members);
    cls.members = NewRef(L);
    lua_pushvalue(L, statics);
    cls.statics = NewRef(L);
    lua_settop(L, members - 1);

    if (base) base->derived.push_back(&cls);  // base is owned by this registry
    m_byType[type] = &cls;
    m_resolved.clear();
    return cls;
}

ClassInfo& ClassRegistry::EnsureRoot(lua_State* L) {
    if (ClassInfo* root = Find(typeid(Object))) return *root;
    return Create(L, "Object", typeid(Object), TypeKey<Object>(), nullptr, &IsObject);
}

const ClassInfo& ClassRegistry::ForObject(lua_State* L, const Object& obj) {
    const std::type_index dynamic(typeid(obj));
    if (auto it = m_resolved.find(dynamic); it != m_resolved.end()) return *it->second;
    const ClassInfo* best = Find(dynamic);
    if (!best) {
        // Lazy classes this object belongs to are needed now; open them before choosing.
        for (size_t i = 0; i < m_lazy.size(); ++i)
            if (!m_lazy[i].opened && m_lazy[i].isInstance(&obj)) Open(L, m_lazy[i]);
        best = Find(dynamic);
    }
    if (!best) {
        for (const ClassInfo& c : m_classes)
            if (c.isInstance && c.isInstance(&obj) && (!best || c.depth > best->depth)) best = &c;
    }
    if (!best) best = &EnsureRoot(L);
    m_resolved[dynamic] = best;
    return *best;
}

std::string ClassRegistry::NameOf(std::type_index type) const {
    if (auto it = m_byType.find(type); it != m_byType.end()) return it->second->name;
    for (const Lazy& lazy : m_lazy)
        if (lazy.type == type) {
            const size_t dot = lazy.name.rfind('.');
            return dot == std::string::npos ? lazy.name : lazy.name.substr(dot + 1);
        }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void ClassRegistry::PushIndexFunction(lua_State* L, int members) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_indexFactoryRef);
    lua_pushvalue(L, members);
    lua_pushvalue(L, members);
    lua_pushcclosure(L, Metamethods::ObjectIndex, 1);
    lua_call(L, 2, 1);
}

void ClassRegistry::UseIndexFunction(lua_State* L, ClassInfo& cls) {
    if (cls.hasProperties) return;
    cls.hasProperties = true;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.instanceMeta);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.members);
    PushIndexFunction(L, lua_gettop(L));
    lua_setfield(L, -3, "__index");
    lua_pop(L, 1);
    lua_pop(L, 1);
}

void ClassRegistry::SetEverywhere(lua_State* L, ClassInfo& cls, std::string_view name, int value,
                                  bool statics) {
    if (!statics && lua_type(L, value) == LUA_TLIGHTUSERDATA) UseIndexFunction(L, cls);
    lua_rawgeti(L, LUA_REGISTRYINDEX, statics ? cls.statics : cls.members);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, value);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    for (ClassInfo* d : cls.derived) {
        const auto& own = statics ? d->ownStatics : d->ownMembers;
        if (!own.contains(std::string(name))) SetEverywhere(L, *d, name, value, statics);
    }
}

void ClassRegistry::AddMember(lua_State* L, ClassInfo& cls, std::string_view name) {
    const int value = lua_gettop(L);
    cls.ownMembers.emplace(name);
    SetEverywhere(L, cls, name, value, false);
    lua_pop(L, 1);
}

void ClassRegistry::AddStatic(lua_State* L, ClassInfo& cls, std::string_view name) {
    const int value = lua_gettop(L);
    cls.ownStatics.emplace(name);
    SetEverywhere(L, cls, name, value, true);
    lua_pop(L, 1);
}

void ClassRegistry::AddLazy(lua_State* L, std::string requireName, std::type_index type,
                            bool (*isInstance)(const Object*), LazyOpener open) {
    StackGuard guard(L);
    Lazy& lazy = m_lazy.emplace_back(Lazy{std::move(requireName), type, isInstance, open});
    m_resolved.clear();
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushlightuserdata(L, &lazy);
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, &ClassRegistry::PreloadThunk, 2);
    lua_setfield(L, -2, lazy.name.c_str());
    lua_pop(L, 2);
}

bool ClassRegistry::IsLazyPending(std::type_index type) const {
    for (const Lazy& lazy : m_lazy)
        if (lazy.type == type && !lazy.opened) return true;
    return false;
}

void ClassRegistry::Open(lua_State* L, Lazy& lazy) {
    StackGuard guard(L);
    lazy.opened = true;
    {
        Registrar reg(m_owner);
        lazy.open(reg);
    }
    // Later requires find the class without running the opener again.
    if (ClassInfo* cls = Find(lazy.type)) {
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "loaded");
        lua_rawgeti(L, LUA_REGISTRYINDEX, cls->classTable);
        lua_setfield(L, -2, lazy.name.c_str());
        lua_pop(L, 2);
    }
}

bool ClassRegistry::OpenLazy(lua_State* L, std::type_index type) {
    for (Lazy& lazy : m_lazy)
        if (lazy.type == type && !lazy.opened) Open(L, lazy);
    return Find(type) != nullptr;
}

int ClassRegistry::PreloadThunk(lua_State* L) {
    auto* lazy = static_cast<Lazy*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* self = static_cast<ClassRegistry*>(lua_touserdata(L, lua_upvalueindex(2)));
    ClassInfo* cls = nullptr;
    const bool ok = Guarded(L, [&] {
        if (!lazy->opened) self->Open(L, *lazy);
        cls = self->Find(lazy->type);
        return 1;
    });
    if (!ok || !cls) return luaL_error(L, "preload of '%s' registered no class", lazy->name.c_str());
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->classTable);
    return 1;
}

}  // namespace KestroLua
