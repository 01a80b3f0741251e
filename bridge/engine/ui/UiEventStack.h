#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include <lua.hpp>

#include "bridge/Boundary.h"
#include "bridge/Delegate.h"
#include "bridge/Stack.h"
#include "bridge/StackObject.h"
#include "bridge/Thunks.h"
#include "bridge/TypeKey.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace KestroLua {

struct UIEventListenerTag;

// The delegate a script's listener becomes: the toolkit's action for an event without arguments, so a
// UIAction made by "KestroEngine.Events.UIAction" is accepted as it is.
template <class... Args>
using UIEventListener =
    std::conditional_t<sizeof...(Args) == 0, UIAction, Delegate<void(Args...), UIEventListenerTag>>;

// A control's event as scripts see it: the control (held, so a destroyed one is noticed) and how to reach
// the event in it. Scripts call AddListener(fn[, self]), RemoveListener(fn[, self]), RemoveAllListeners(),
// GetListenerCount() and Invoke(args...) on it.
template <class... Args>
struct UIEventRef {
    KestroEngine::Ref<KestroEngine::Object> owner;
    KestroEngine::UIEvent<Args...>& (*resolve)(KestroEngine::Object&) = nullptr;
};

namespace Detail {

template <class M>
struct EventMember;
#define KESTRO_EVENT_MEMBER(QUAL)                                           \
    template <class Owner, class... Args>                                   \
    struct EventMember<KestroEngine::UIEvent<Args...>& (Owner::*)() QUAL> { \
        using OwnerType = Owner;                                            \
        using Ref = UIEventRef<Args...>;                                    \
    };
KESTRO_EVENT_MEMBER()
KESTRO_EVENT_MEMBER(noexcept)
#undef KESTRO_EVENT_MEMBER

inline constexpr uint64_t kUIEventMagic = 0x544E455645495548ULL;  // "HUIEVENT"

template <class... Args>
struct UIEventBox {
    uint64_t magic;
    const void* type;
    UIEventRef<Args...> ref;
};

template <class... Args>
UIEventBox<Args...>* ToUIEventBox(lua_State* L, int index) {
    using Box = UIEventBox<Args...>;
    void* p = lua_touserdata(L, index);
    if (!p || lua_objlen(L, index) != sizeof(Box)) return nullptr;
    auto* box = static_cast<Box*>(p);
    return box->magic == kUIEventMagic && box->type == TypeKey<Box>() ? box : nullptr;
}

template <class... Args>
struct UIEventMethods {
    using Event = KestroEngine::UIEvent<Args...>;
    using Listener = UIEventListener<Args...>;

    // The event of a live control; an error for a destroyed one or a value that is no event.
    static Event& Self(lua_State* L) {
        auto* box = ToUIEventBox<Args...>(L, 1);
        if (!box) ThrowTypeError(L, 1, "UIEvent");
        if (!box->ref.owner) throw ScriptError("the control of this event has been destroyed");
        return box->ref.resolve(*box->ref.owner);
    }
    // A function (or a delegate of the listener type) and an optional self table at 2 and 3.
    static Listener ListenerArg(lua_State* L) {
        if (lua_gettop(L) > 3) throw ArgCountError(1, 2, lua_gettop(L) - 1);
        if (lua_isfunction(L, 2)) {
            LuaTable self;
            if (!lua_isnoneornil(L, 3)) {
                if (!lua_istable(L, 3)) ThrowTypeError(L, 3, "table");
                self = LuaTable::FromStack(L, 3);
            }
            return MakeDelegate<Listener>(L, LuaFunction::FromStack(L, 2), self);
        }
        if (lua_isnoneornil(L, 2)) ThrowTypeError(L, 2, "function");
        return Stack<Listener>::Check(L, 2);
    }
    static int AddListener(lua_State* L) {
        return Guarded(L, [&] {
            Event& event = Self(L);
            Listener listener = ListenerArg(L);
            if (!listener.empty()) event.AddListener(Held{std::move(listener)});
            return 0;
        });
    }
    // Removes the first listener added with the same function (and self table); true when there was one.
    static int RemoveListener(lua_State* L) {
        return Guarded(L, [&] {
            Event& event = Self(L);
            const Listener wanted = ListenerArg(L);
            const bool removed = !wanted.empty() && event.RemoveFirstListener([&](const auto& listener) {
                const auto* held = listener.template target<Held>();
                return held && held->listener == wanted;
            });
            lua_pushboolean(L, removed);
            return 1;
        });
    }
    static int RemoveAllListeners(lua_State* L) {
        return Guarded(L, [&] {
            if (lua_gettop(L) > 1) throw ArgCountError(0, 0, lua_gettop(L) - 1);
            Self(L).RemoveAllListeners();
            return 0;
        });
    }
    static int GetListenerCount(lua_State* L) {
        return Guarded(L, [&] {
            if (lua_gettop(L) > 1) throw ArgCountError(0, 0, lua_gettop(L) - 1);
            lua_pushinteger(L, Self(L).GetListenerCount());
            return 1;
        });
    }
    static int Invoke(lua_State* L) {
        return Guarded(L, [&] {
            Event& event = Self(L);
            return Invoker<void(Args...)>::Run(L, 2, [&](auto&&... a) { event.Invoke(a...); });
        });
    }
    static int Gc(lua_State* L) {
        if (auto* box = ToUIEventBox<Args...>(L, 1)) box->ref.~UIEventRef<Args...>();
        return 0;
    }
    // Two values are equal when they reach the same event of the same control.
    static int Eq(lua_State* L) {
        auto* a = ToUIEventBox<Args...>(L, 1);
        auto* b = ToUIEventBox<Args...>(L, 2);
        bool same = a && b && a->ref.owner && b->ref.owner;
        if (same) same = &a->ref.resolve(*a->ref.owner) == &b->ref.resolve(*b->ref.owner);
        lua_pushboolean(L, same);
        return 1;
    }
    static int ToString(lua_State* L) {
        lua_pushliteral(L, "UIEvent");
        return 1;
    }
    static void Build(lua_State* L, int meta) {
        lua_createtable(L, 0, 5);
        const std::pair<const char*, lua_CFunction> methods[] = {{"AddListener", &AddListener},
                                                                 {"RemoveListener", &RemoveListener},
                                                                 {"RemoveAllListeners", &RemoveAllListeners},
                                                                 {"GetListenerCount", &GetListenerCount},
                                                                 {"Invoke", &Invoke}};
        for (const auto& [name, fn] : methods) {
            lua_pushcfunction(L, fn);
            lua_setfield(L, -2, name);
        }
        lua_setfield(L, meta, "__index");
        const std::pair<const char*, lua_CFunction> metamethods[] = {
            {"__gc", &Gc}, {"__eq", &Eq}, {"__tostring", &ToString}};
        for (const auto& [name, fn] : metamethods) {
            lua_pushcfunction(L, fn);
            lua_setfield(L, meta, name);
        }
    }

    // What the event holds for a script's listener, so RemoveListener can tell it from others.
    struct Held {
        Listener listener;
        void operator()(Args... a) const { listener.Invoke(a...); }
    };
};

}  // namespace Detail

template <class... Args>
struct Stack<UIEventRef<Args...>> {
    using Box = Detail::UIEventBox<Args...>;
    static void Push(lua_State* L, const UIEventRef<Args...>& ref) {
        if (!ref.owner) {
            lua_pushnil(L);
            return;
        }
        const int meta = Detail::DelegateMeta(L, TypeKey<Box>(), &Detail::UIEventMethods<Args...>::Build);
        auto* box = static_cast<Box*>(lua_newuserdata(L, sizeof(Box)));
        box->magic = Detail::kUIEventMagic;
        box->type = TypeKey<Box>();
        new (&box->ref) UIEventRef<Args...>(ref);
        lua_rawgeti(L, LUA_REGISTRYINDEX, meta);
        lua_setmetatable(L, -2);
    }
};

// A read-only property giving scripts the event `Member` of the control: .Property("onClick",
// &EventProperty<&Button::onClick>).
template <auto Member>
typename Detail::EventMember<decltype(Member)>::Ref EventProperty(
    typename Detail::EventMember<decltype(Member)>::OwnerType& owner) {
    using Owner = typename Detail::EventMember<decltype(Member)>::OwnerType;
    return {KestroEngine::Ref<KestroEngine::Object>(&owner),
            [](KestroEngine::Object& o) -> decltype(auto) { return (ObjectCast<Owner>(&o)->*Member)(); }};
}

}  // namespace KestroLua
