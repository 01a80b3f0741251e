#pragma once

#include <cstddef>
#include <utility>

#include "bridge/LuaRef.h"
#include "bridge/StackObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroLua {

// A value of any kind that host code keeps for a script and hands back unchanged: whatever Lua value a
// script gave (string, number, table, object, ...), or an engine object that host code gave. Empty is nil.
class AnyValue {
public:
    AnyValue() = default;
    AnyValue(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    AnyValue(KestroEngine::Ref<T> object)  // NOLINT(google-explicit-constructor)
        : m_object(std::move(object)) {}
    AnyValue(LuaRef value, KestroEngine::Ref<KestroEngine::Object> object)
        : m_lua(std::move(value)), m_object(std::move(object)) {}

    // The Lua value a script gave; empty for a value from host code.
    const LuaRef& lua() const noexcept { return m_lua; }
    // The engine object held, whether from a script or from host code; null for other values.
    const KestroEngine::Ref<KestroEngine::Object>& object() const noexcept { return m_object; }
    operator KestroEngine::Ref<KestroEngine::Object>() const { return m_object; }  // NOLINT

    bool empty() const noexcept { return m_lua.empty() && !m_object; }
    explicit operator bool() const noexcept { return !empty(); }

private:
    LuaRef m_lua;
    KestroEngine::Ref<KestroEngine::Object> m_object;
};

template <>
struct Stack<AnyValue> {
    static void Push(lua_State* L, const AnyValue& v) {
        if (!v.lua().empty())
            v.lua().Push(L);
        else
            Stack<KestroEngine::Object*>::Push(L, v.object().get());
    }
    static AnyValue Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        KestroEngine::Object* object = nullptr;
        if (ObjectTable::ToHandle(L, i)) object = CheckObject<KestroEngine::Object>(L, i, true);
        return AnyValue(LuaRef::FromStack(L, i), KestroEngine::Ref<KestroEngine::Object>(object));
    }
};

}  // namespace KestroLua
