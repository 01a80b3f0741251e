#pragma once

#include <string>
#include <type_traits>
#include <typeindex>

#include "bridge/ObjectTable.h"
#include "bridge/Stack.h"
#include "bridge/TypeKey.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroLua {

template <class T>
inline constexpr bool kIsObjectClass = std::is_base_of_v<KestroEngine::Object, std::remove_cv_t<T>>;

namespace Detail {
ObjectTable& ObjectsOf(lua_State* L);
std::string ClassNameOf(lua_State* L, std::type_index type);
[[noreturn]] void ThrowObjectError(lua_State* L, int index, std::type_index expected);
}  // namespace Detail

// Object to T*: a static cast where the hierarchy allows one, else a checked dynamic cast.
template <class T>
T* ObjectCast(KestroEngine::Object* o) noexcept {
    if constexpr (requires(KestroEngine::Object * p) { static_cast<T*>(p); })
        return static_cast<T*>(o);
    else
        return dynamic_cast<T*>(o);
}

// The live object of class T at index; nullptr for nil, none, stale or destroyed values (the
// engine's null), an error for anything else.
template <class T>
T* CheckObject(lua_State* L, int index, bool allowNull) {
    if (const auto* h = ObjectTable::ToHandle(L, index)) {
        const ClassInfo* cls = nullptr;
        KestroEngine::Object* o = h->table->Resolve(*h, &cls);
        if (o && cls->IsA(TypeKey<std::remove_cv_t<T>>())) return ObjectCast<T>(o);
        if (!o && allowNull) return nullptr;
    } else if (allowNull && lua_isnoneornil(L, index)) {
        return nullptr;
    }
    Detail::ThrowObjectError(L, index, typeid(std::remove_cv_t<T>));
}

template <class T>
struct Stack<T*, std::enable_if_t<kIsObjectClass<T>>> {
    static void Push(lua_State* L, T* obj) {
        Detail::ObjectsOf(L).Push(
            L, const_cast<KestroEngine::Object*>(static_cast<const KestroEngine::Object*>(obj)));
    }
    static T* Check(lua_State* L, int i) { return CheckObject<T>(L, i, true); }
};

template <class T>
struct Stack<KestroEngine::Ref<T>, std::enable_if_t<kIsObjectClass<T>>> {
    static void Push(lua_State* L, const KestroEngine::Ref<T>& obj) { Stack<T*>::Push(L, obj.get()); }
    static KestroEngine::Ref<T> Check(lua_State* L, int i) {
        return KestroEngine::Ref<T>(CheckObject<T>(L, i, true));
    }
};

}  // namespace KestroLua
