#pragma once

#include <typeinfo>

#include "bridge/Stack.h"
#include "bridge/StackObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroLua {

// An engine object of class A taken from Lua whether or not A has a registration of its own (sprites,
// fonts, textures, materials, cameras, toggle groups): such objects reach scripts as the nearest class that
// is registered, and come back here by their dynamic type. nil and destroyed objects are none.
template <class A>
struct ObjectArg {
    KestroEngine::Ref<A> value;
};

template <class A>
struct Stack<ObjectArg<A>> {
    static ObjectArg<A> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!ObjectTable::ToHandle(L, i)) Detail::ThrowObjectError(L, i, typeid(A));
        // A destroyed object is the engine's null, as everywhere else.
        KestroEngine::Object* o = CheckObject<KestroEngine::Object>(L, i, true);
        if (!o) return {};
        auto* asset = dynamic_cast<A*>(o);
        if (!asset) Detail::ThrowObjectError(L, i, typeid(A));
        return {KestroEngine::Ref<A>(asset)};
    }
};

}  // namespace KestroLua
