#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include <lua.hpp>

#include "bridge/ClassInfo.h"

namespace KestroEngine {
class Object;
}

namespace KestroLua {

class LuaState;
class Registrar;

// Opens a lazily registered class: reopens its module, registers the class, closes the module.
using LazyOpener = void (*)(Registrar&);

// The classes of one Lua state, by C++ type. Builds each class's Lua tables and resolves the class
// to push for an object's dynamic type, registering lazy classes on first need.
class ClassRegistry {
public:
    explicit ClassRegistry(LuaState& owner) : m_owner(owner) {}
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    void Init(lua_State* L);

    ClassInfo* Find(std::type_index type) noexcept {
        auto it = m_byType.find(type);
        return it == m_byType.end() ? nullptr : it->second;
    }
    // Builds the class's tables. A table at adoptIndex (when non-zero) becomes the class table, so a
    // module opened earlier under the class's name keeps its contents.
    ClassInfo& Create(lua_State* L, std::string name, std::type_index type, const void* key, ClassInfo* base,
                      bool (*isInstance)(const KestroEngine::Object*), int adoptIndex = 0);
    // The nearest registered class of obj's dynamic type; opens lazy classes the object belongs to.
    const ClassInfo& ForObject(lua_State* L, const KestroEngine::Object& obj);
    // The class of KestroEngine::Object, made on first need so every object can be pushed.
    ClassInfo& EnsureRoot(lua_State* L);
    // The Lua name of a registered type, else its C++ name.
    std::string NameOf(std::type_index type) const;

    // Sets the value on top of the stack (popped) as member `name` of cls and of the derived classes
    // that do not define their own.
    void AddMember(lua_State* L, ClassInfo& cls, std::string_view name);
    void AddStatic(lua_State* L, ClassInfo& cls, std::string_view name);

    void AddLazy(lua_State* L, std::string requireName, std::type_index type,
                 bool (*isInstance)(const KestroEngine::Object*), LazyOpener open);
    bool IsLazyPending(std::type_index type) const;
    // Opens the lazy class registered for type, if any; true when it is registered afterwards.
    bool OpenLazy(lua_State* L, std::type_index type);

    size_t size() const noexcept { return m_classes.size(); }

private:
    struct Lazy {
        std::string name;
        std::type_index type;
        bool (*isInstance)(const KestroEngine::Object*);
        LazyOpener open;
        bool opened = false;
    };
    static int PreloadThunk(lua_State* L);
    void Open(lua_State* L, Lazy& lazy);
    void SetEverywhere(lua_State* L, ClassInfo& cls, std::string_view name, int value, bool statics);
    void UseIndexFunction(lua_State* L, ClassInfo& cls);
    // Pushes the __index of a class with properties over the members table at `members`.
    void PushIndexFunction(lua_State* L, int members);

    LuaState& m_owner;
    std::deque<ClassInfo> m_classes;
    std::unordered_map<std::type_index, ClassInfo*> m_byType;
    std::unordered_map<std::type_index, const ClassInfo*> m_resolved;
    std::deque<Lazy> m_lazy;
    int m_gcRef = LUA_NOREF;
    int m_eqRef = LUA_NOREF;
    int m_toStringRef = LUA_NOREF;
    int m_indexFactoryRef = LUA_NOREF;
};

}  // namespace KestroLua
