#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "bridge/LuaRef.h"
#include "bridge/ProtectedCall.h"
#include "bridge/Registrar.h"
#include "bridge/StackGuard.h"
#include "bridge/Thunks.h"
#include "bridge/TypeKey.h"

namespace KestroLua {

namespace Detail {
// Reads the handler's text on top of the stack and throws it as a LuaError.
[[noreturn]] void ThrowCallError(lua_State* L, LuaState& state);
struct StackRestore {
    explicit StackRestore(lua_State* s) noexcept : L(s), top(lua_gettop(s)) {}
    ~StackRestore() { lua_settop(L, top); }
    StackRestore(const StackRestore&) = delete;
    StackRestore& operator=(const StackRestore&) = delete;
    lua_State* L;
    int top;
};
}  // namespace Detail

// A Lua function that a delegate calls, with a self slot passed first when the target was made with one:
// the self table, or nil when it was made with a self slot but no table.
class LuaTargetBase {
public:
    LuaTargetBase(LuaFunction fn, LuaTable self, const void* type, bool withSelf)
        : m_function(std::move(fn)), m_self(std::move(self)), m_type(type), m_withSelf(withSelf) {}
    LuaTargetBase(LuaFunction fn, LuaTable self, const void* type)
        : LuaTargetBase(std::move(fn), self, type, !self.empty()) {}
    virtual ~LuaTargetBase() = default;

    const LuaFunction& function() const noexcept { return m_function; }
    const LuaTable& self() const noexcept { return m_self; }
    bool hasSelf() const noexcept { return m_withSelf; }
    const void* type() const noexcept { return m_type; }
    bool Matches(const LuaTargetBase& other) const noexcept {
        return m_function == other.m_function && m_self == other.m_self && m_withSelf == other.m_withSelf;
    }

private:
    LuaFunction m_function;
    LuaTable m_self;
    const void* m_type;
    bool m_withSelf;
};

template <class R, class... A>
class LuaTarget final : public LuaTargetBase {
public:
    using LuaTargetBase::LuaTargetBase;

    // Throws LuaError for a Lua error, a result of the wrong type or a disposed function. The
    // protected-call sequence written out, as this is the path every host callback takes.
    R Call(A... args) const {
        const Detail::RefLink* link = function().link();
        if (!link || !link->state) throw LuaError("function has been disposed");
        lua_State* L = link->L;
        StackGuard guard(L);
        const Detail::StackRestore restore(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, link->errorHandlerRef);
        lua_rawgeti(L, LUA_REGISTRYINDEX, function().registryRef());
        if (hasSelf()) self().Push(L);
        (Stack<std::remove_cvref_t<A>>::Push(L, args), ...);
        const int nargs = static_cast<int>(sizeof...(A)) + (hasSelf() ? 1 : 0);
        if (lua_pcall(L, nargs, std::is_void_v<R> ? 0 : 1, restore.top + 1) != 0)
            Detail::ThrowCallError(L, *link->state);
        if constexpr (!std::is_void_v<R>) {
            try {
                return Stack<R>::Check(L, -1);
            } catch (const ArgError& e) {
                Detail::ThrowValueError(e);
            }
        }
    }
};

// A multicast delegate: C++ and Lua targets called in the order they were added. A failing target (a
// Lua error, a result of the wrong type, a disposed function) throws to whoever raised the delegate and
// the later targets do not run; raisers that must go on (engine hooks, event dispatch) catch per call.
// The result is the last target's (a default value for an empty delegate). Tag makes delegate types with
// the same signature distinct, as the delegate types of their owners are.
template <class Sig, class Tag = void>
class Delegate;

template <class R, class... A, class Tag>
class Delegate<R(A...), Tag> {
public:
    using Signature = R(A...);
    using Function = std::function<R(A...)>;
    using Target = LuaTarget<R, A...>;

    struct Entry {
        std::shared_ptr<const LuaTargetBase> lua;
        std::shared_ptr<const Function> cpp;
        bool operator==(const Entry& o) const noexcept {
            if (lua || o.lua) return lua && o.lua && (lua == o.lua || lua->Matches(*o.lua));
            return cpp == o.cpp;
        }
    };

    Delegate() = default;
    // A plain callable is a delegate of one target.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& fn) {  // NOLINT(google-explicit-constructor)
        Function f(std::forward<F>(fn));
        if (f) Append(Entry{nullptr, std::make_shared<const Function>(std::move(f))});
    }
    explicit Delegate(std::shared_ptr<const Target> target) {
        if (target) Append(Entry{std::move(target), nullptr});
    }

    Delegate& Add(const Delegate& other) {
        if (!other.m_list) return *this;
        auto list = Copy();
        list->insert(list->end(), other.m_list->begin(), other.m_list->end());
        m_list = std::move(list);
        return *this;
    }
    Delegate& operator+=(const Delegate& other) { return Add(other); }

    // Removes the first occurrence of other's targets (as one run); false when absent.
    bool Remove(const Delegate& other) {
        if (!m_list || !other.m_list || other.m_list->empty()) return false;
        const auto& mine = *m_list;
        const auto& theirs = *other.m_list;
        for (size_t i = 0; i + theirs.size() <= mine.size(); ++i) {
            if (!std::equal(theirs.begin(), theirs.end(), mine.begin() + static_cast<ptrdiff_t>(i))) continue;
            auto list = Copy();
            list->erase(list->begin() + static_cast<ptrdiff_t>(i),
                        list->begin() + static_cast<ptrdiff_t>(i + theirs.size()));
            Assign(std::move(list));
            return true;
        }
        return false;
    }
    Delegate& operator-=(const Delegate& other) {
        Remove(other);
        return *this;
    }
    // Removes the first Lua target calling fn, whatever its self table.
    bool Remove(const LuaFunction& fn) {
        if (!m_list) return false;
        for (size_t i = 0; i < m_list->size(); ++i) {
            const Entry& e = (*m_list)[i];
            if (!e.lua || !(e.lua->function() == fn)) continue;
            auto list = Copy();
            list->erase(list->begin() + static_cast<ptrdiff_t>(i));
            Assign(std::move(list));
            return true;
        }
        return false;
    }
    void Clear() noexcept { m_list.reset(); }

    bool empty() const noexcept { return !m_list; }
    size_t size() const noexcept { return m_list ? m_list->size() : 0; }
    explicit operator bool() const noexcept { return !empty(); }
    const std::vector<Entry>& entries() const noexcept {
        static const std::vector<Entry> none;
        return m_list ? *m_list : none;
    }

    R Invoke(A... args) const {
        // The list is immutable: targets that change this delegate while it runs change a copy.
        const std::shared_ptr<const std::vector<Entry>> list = m_list;
        if constexpr (std::is_void_v<R>) {
            if (!list) return;
            for (const Entry& e : *list) Run(e, args...);
        } else {
            R result{};
            if (!list) return result;
            for (const Entry& e : *list) result = Run(e, args...);
            return result;
        }
    }
    R operator()(A... args) const { return Invoke(args...); }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a.m_list == b.m_list) return true;
        if (!a.m_list || !b.m_list) return false;
        return *a.m_list == *b.m_list;
    }

private:
    static R Run(const Entry& e, A... args) {
        if (!e.lua) return (*e.cpp)(args...);
        return static_cast<const Target&>(*e.lua).Call(args...);
    }
    std::shared_ptr<std::vector<Entry>> Copy() const {
        return m_list ? std::make_shared<std::vector<Entry>>(*m_list)
                      : std::make_shared<std::vector<Entry>>();
    }
    void Append(Entry e) {
        auto list = Copy();
        list->push_back(std::move(e));
        m_list = std::move(list);
    }
    void Assign(std::shared_ptr<std::vector<Entry>> list) {
        if (list->empty())
            m_list.reset();
        else
            m_list = std::move(list);
    }

    std::shared_ptr<const std::vector<Entry>> m_list;
};

namespace Detail {
void LogRaiseError(std::string_view context, const std::exception& e);
}

// Raises d for a raiser that goes on after a failing callback (one cell of many, one event of a frame's
// queue): the failure is logged with context, a script error's traceback on the entry's stack line.
template <class D, class... A>
void RaiseLogged(std::string_view context, const D& d, A&&... args) {
    try {
        d(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Detail::LogRaiseError(context, e);
    }
}

template <class D>
struct IsDelegate : std::false_type {};
template <class Sig, class Tag>
struct IsDelegate<Delegate<Sig, Tag>> : std::true_type {};

// Lua targets by (delegate type, function, self table, self slot), held weakly: the same function asked
// for the same type gives the same target for as long as some delegate keeps it.
class DelegateCache {
public:
    std::shared_ptr<const LuaTargetBase> Find(const void* type, const LuaFunction& fn, const LuaTable& self,
                                              bool withSelf);
    void Store(const void* type, const LuaFunction& fn, const LuaTable& self, bool withSelf,
               const std::shared_ptr<const LuaTargetBase>& target);
    // Forgets entries whose targets are gone; returns how many.
    size_t Sweep();
    size_t alive() const;

private:
    struct Key {
        const void* type;
        const void* function;
        const void* self;
        bool withSelf;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    std::unordered_map<Key, std::weak_ptr<const LuaTargetBase>, KeyHash> m_map;
};

namespace Detail {
DelegateCache& DelegatesOf(lua_State* L);
LuaState& StateOf(lua_State* L);
}  // namespace Detail

// The delegate of type D calling fn, with a self slot first when withSelf is set (the table, or nil);
// an empty delegate for no function. The bridge's own maker: the binding goes through the routes below.
template <class D>
D MakeDelegate(lua_State* L, const LuaFunction& fn, const LuaTable& self, bool withSelf) {
    static_assert(IsDelegate<D>::value);
    if (!fn.valid()) return D{};
    DelegateCache& cache = Detail::DelegatesOf(L);
    if (auto found = cache.Find(TypeKey<D>(), fn, self, withSelf))
        return D(std::static_pointer_cast<const typename D::Target>(found));
    auto target = std::make_shared<const typename D::Target>(fn, self, TypeKey<D>(), withSelf);
    cache.Store(TypeKey<D>(), fn, self, withSelf, target);
    return D(std::move(target));
}
// With a self slot exactly when a self table is given.
template <class D>
D MakeDelegate(lua_State* L, const LuaFunction& fn, const LuaTable& self = {}) {
    return MakeDelegate<D>(L, fn, self, !self.empty());
}

// How the binding makes and removes delegates of type D from scripts: the member glue (a function
// where a delegate is expected), the constructors, and the + and - operators. The host's delegate
// factory installs a route for each type it knows; once it has installed `refuse`, a type without a
// route is refused there. Without a factory (the bridge alone) the bridge makes delegates itself.
template <class D>
struct DelegateRoute {
    static inline D (*create)(const LuaFunction& fn, const LuaTable& self, bool withSelf) = nullptr;
    static inline D (*removeFunction)(D obj, const LuaFunction& fn) = nullptr;
    static inline D (*removeDelegate)(D obj, const D& dg) = nullptr;
};
struct DelegateRouting {
    static inline void (*refuse)(const std::type_info& type) = nullptr;
};

template <class D>
D CreateRouted(lua_State* L, const LuaFunction& fn, const LuaTable& self, bool withSelf) {
    if (auto create = DelegateRoute<D>::create) return create(fn, self, withSelf);
    if (auto refuse = DelegateRouting::refuse) refuse(typeid(D));
    return MakeDelegate<D>(L, fn, self, withSelf);
}
template <class D>
D RemoveRouted(D obj, const LuaFunction& fn) {
    if (auto remove = DelegateRoute<D>::removeFunction) return remove(std::move(obj), fn);
    obj.Remove(fn);
    return obj;
}
template <class D>
D RemoveRouted(D obj, const D& dg) {
    if (auto remove = DelegateRoute<D>::removeDelegate) return remove(std::move(obj), dg);
    obj.Remove(dg);
    return obj;
}

// Printed names of delegate types and constructors by name, for the delegate factory.
class DelegateTypes {
public:
    using Maker = void (*)(lua_State* L, const LuaFunction& fn, const LuaTable& self);

    template <class D>
    static void Register(std::string name) {
        Add(TypeKey<D>(), std::move(name), [](lua_State* L, const LuaFunction& fn, const LuaTable& self) {
            Stack<D>::Push(L, MakeDelegate<D>(L, fn, self));
        });
    }
    // Pushes a new delegate of the named type; LuaError "Delegate {name} not register" otherwise.
    static void PushByName(lua_State* L, std::string_view name, const LuaFunction& fn,
                           const LuaTable& self = {});
    static bool Known(std::string_view name);
    static std::string NameOf(const void* type);

private:
    static void Add(const void* type, std::string name, Maker maker);
};

namespace Detail {

inline constexpr uint64_t kDelegateMagic = 0x45544147454C4544ULL;  // "DELEGATE"

template <class D>
struct DelegateBox {
    uint64_t magic;
    const void* type;
    D value;
};

template <class D>
DelegateBox<D>* ToDelegateBox(lua_State* L, int index) {
    void* p = lua_touserdata(L, index);
    if (!p || lua_objlen(L, index) != sizeof(DelegateBox<D>)) return nullptr;
    auto* box = static_cast<DelegateBox<D>*>(p);
    return box->magic == kDelegateMagic && box->type == TypeKey<D>() ? box : nullptr;
}

// The registry reference of D's metatable in this state, built on first use.
int DelegateMeta(lua_State* L, const void* type, void (*build)(lua_State* L, int meta));

template <class D>
struct DelegateMetamethods;

template <class R, class... A, class Tag>
struct DelegateMetamethods<Delegate<R(A...), Tag>> {
    using D = Delegate<R(A...), Tag>;

    static int Gc(lua_State* L) {
        if (auto* box = ToDelegateBox<D>(L, 1)) box->value.~D();
        return 0;
    }
    static int CallFromLua(lua_State* L) {
        return Guarded(L, [&] {
            D& d = ToDelegateBox<D>(L, 1)->value;
            if constexpr ((requires(lua_State * s) { Stack<std::remove_cvref_t<A>>::Check(s, 1); } && ...)) {
                return Invoker<R(A...)>::Run(L, 2, [&](auto&&... a) -> R { return d.Invoke(a...); });
            } else {
                throw ScriptError("this delegate cannot be called from Lua");
                return 0;
            }
        });
    }
    // A function added to a delegate becomes a delegate of the left operand's type (Stack<D>::Check).
    static int Add(lua_State* L) {
        return Guarded(L, [&] {
            D sum = Stack<D>::Check(L, 1);
            sum.Add(Stack<D>::Check(L, 2));
            Stack<D>::Push(L, sum);
            return 1;
        });
    }
    static int Sub(lua_State* L) {
        return Guarded(L, [&] {
            D rest = Stack<D>::Check(L, 1);
            if (lua_isfunction(L, 2))
                rest = RemoveRouted<D>(std::move(rest), LuaFunction::FromStack(L, 2));
            else
                rest = RemoveRouted<D>(std::move(rest), Stack<D>::Check(L, 2));
            Stack<D>::Push(L, rest);
            return 1;
        });
    }
    static int Eq(lua_State* L) {
        auto* a = ToDelegateBox<D>(L, 1);
        auto* b = ToDelegateBox<D>(L, 2);
        lua_pushboolean(L, a && b && a->value == b->value);
        return 1;
    }
    static int ToString(lua_State* L) {
        const std::string text = "Delegate: " + DelegateTypes::NameOf(TypeKey<D>());
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    }
    static void Build(lua_State* L, int meta) {
        const std::pair<const char*, lua_CFunction> methods[] = {{"__gc", &Gc},   {"__call", &CallFromLua},
                                                                 {"__add", &Add}, {"__sub", &Sub},
                                                                 {"__eq", &Eq},   {"__tostring", &ToString}};
        for (const auto& [name, fn] : methods) {
            lua_pushcfunction(L, fn);
            lua_setfield(L, meta, name);
        }
    }
};

// (function) makes a delegate without a self slot; (function, self) one with it, also when self is nil.
template <class D>
int DelegateConstructorThunk(lua_State* L) {
    return Guarded(L, [&] {
        // No function (nil) gives the empty delegate; anything else but a function, or no argument at
        // all, is an error.
        if (!lua_isnil(L, 1) && !lua_isfunction(L, 1)) ThrowTypeError(L, 1, "function");
        LuaTable self;
        const bool withSelf = lua_gettop(L) >= 2;
        if (withSelf) {
            if (!lua_isnil(L, 2) && !lua_istable(L, 2)) ThrowTypeError(L, 2, "table");
            self = LuaTable::FromStack(L, 2);
        }
        Stack<D>::Push(L, CreateRouted<D>(L, LuaFunction::FromStack(L, 1), self, withSelf));
        return 1;
    });
}

}  // namespace Detail

// Delegates reach Lua as userdata that can be called, combined with + and reduced with -. A Lua
// function where a delegate is expected becomes one through the cache; nil is the empty delegate.
template <class Sig, class Tag>
struct Stack<Delegate<Sig, Tag>> {
    using D = Delegate<Sig, Tag>;
    static void Push(lua_State* L, const D& d) {
        const int meta = Detail::DelegateMeta(L, TypeKey<D>(), &Detail::DelegateMetamethods<D>::Build);
        auto* box = static_cast<Detail::DelegateBox<D>*>(lua_newuserdata(L, sizeof(Detail::DelegateBox<D>)));
        box->magic = Detail::kDelegateMagic;
        box->type = TypeKey<D>();
        new (&box->value) D(d);
        lua_rawgeti(L, LUA_REGISTRYINDEX, meta);
        lua_setmetatable(L, -2);
    }
    static D Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return D{};
        if (lua_isfunction(L, i)) return CreateRouted<D>(L, LuaFunction::FromStack(L, i), {}, false);
        if (auto* box = Detail::ToDelegateBox<D>(L, i)) return box->value;
        ThrowTypeError(L, i, DelegateTypes::NameOf(TypeKey<D>()));
    }
};

template <class D>
Registrar& Registrar::DelegateConstructor(std::string_view name) {
    static_assert(IsDelegate<D>::value);
    if (DelegateTypes::NameOf(TypeKey<D>()).empty() || DelegateTypes::NameOf(TypeKey<D>()) == "Delegate")
        DelegateTypes::Register<D>(std::string(name));
    lua_pushcfunction(m_L, &Detail::DelegateConstructorThunk<D>);
    SetInModule(name);
    return *this;
}

}  // namespace KestroLua
