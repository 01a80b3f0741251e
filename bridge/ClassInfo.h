#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include <lua.hpp>

namespace KestroEngine {
class Object;
}

namespace KestroLua {

struct ClassInfo;

// A property or field: thunks generated from accessors, with the accessors stored inline so a read
// costs one table lookup and one indirect call.
struct PropertyInfo {
    using Getter = int (*)(lua_State*, KestroEngine::Object*, const PropertyInfo&);
    using Setter = void (*)(lua_State*, KestroEngine::Object*, const PropertyInfo&, int valueIndex);
    using StaticGetter = int (*)(lua_State*, const PropertyInfo&);
    using StaticSetter = void (*)(lua_State*, const PropertyInfo&, int valueIndex);
    static constexpr size_t kStorage = 32;

    std::string name;
    const ClassInfo* owner = nullptr;
    Getter get = nullptr;
    Setter set = nullptr;
    StaticGetter staticGet = nullptr;
    StaticSetter staticSet = nullptr;
    alignas(std::max_align_t) unsigned char getterData[kStorage] = {};
    alignas(std::max_align_t) unsigned char setterData[kStorage] = {};

    bool writable() const noexcept { return set || staticSet; }
};

// One registered class of one Lua state.
struct ClassInfo {
    std::string name;  // Lua name
    std::type_index type;
    const void* key;  // TypeKey of the C++ class
    const ClassInfo* base = nullptr;
    // The registered class that the C++ class really derives from: base, unless the class is shown on a
    // base it does not derive from. Only this lineage answers IsA, so no object is cast to a class it
    // is not.
    const ClassInfo* castBase = nullptr;
    int depth = 0;
    // Set for classes derived from KestroEngine::Object: the dynamic-type test used to find the
    // nearest registered class of an object.
    bool (*isInstance)(const KestroEngine::Object*) = nullptr;
    std::function<std::string(KestroEngine::Object&)> toString;

    int classTable = LUA_NOREF;    // what scripts see: statics, nested modules
    int instanceMeta = LUA_NOREF;  // metatable of this class's userdata
    int members = LUA_NOREF;       // methods and properties, flattened over the bases
    int statics = LUA_NOREF;       // static properties, flattened over the bases
    // Without properties the members table itself is __index, the fastest method lookup Lua has.
    bool hasProperties = false;

    std::unordered_set<std::string> ownMembers;
    std::unordered_set<std::string> ownStatics;
    std::vector<ClassInfo*> derived;
    std::deque<PropertyInfo> properties;  // stable addresses: Lua holds them as light userdata

    ClassInfo(std::string n, std::type_index t, const void* k) : name(std::move(n)), type(t), key(k) {}

    bool IsA(const void* otherKey) const noexcept {
        for (const ClassInfo* c = this; c; c = c->castBase)
            if (c->key == otherKey) return true;
        return false;
    }
};

}  // namespace KestroLua
