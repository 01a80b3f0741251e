/*
 * Turns C++ functions, member pointers and lambdas into Lua C functions and property accessors. A
 * Push function picks a thunk by the callable's type and stores the callable in an upvalue where
 * it has state; when Lua calls the thunk, it fetches the callable, checks self at slot 1 for
 * methods, and hands over to Invoker, which counts, converts and passes the arguments and pushes
 * the result. Property thunks take their accessor from the bytes in PropertyInfo instead and get
 * the object already resolved. Storing and loading must name the same type, since both sides cast
 * untyped memory.
 */
#pragma once

#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "bridge/Boundary.h"
#include "bridge/ClassInfo.h"
#include "bridge/Stack.h"
#include "bridge/StackObject.h"

// Call thunks generated at compile time from function and member pointers: a bound call converts
// its arguments straight off the stack, calls, and pushes the result; no allocation, no lookup.
namespace KestroLua::Detail {

// ---- signatures ------------------------------------------------------------------------------

template <class F, class = void>
struct CallableTraits;
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
    using Sig = R(A...);
};
// noexcept is part of the function type, so such pointers need a match of their own.
template <class R, class... A>
struct CallableTraits<R (*)(A...) noexcept> {
    using Sig = R(A...);
};
// Strips class and qualifiers from a lambda's call operator, leaving the plain signature. A
// generic lambda or an overloaded operator() has no single address to take and so gets no traits.
template <class M>
struct OperatorSig;
#define KESTRO_OPERATOR_SIG(QUAL)             \
    template <class R, class C, class... A>   \
    struct OperatorSig<R (C::*)(A...) QUAL> { \
        using Sig = R(A...);                  \
    };
KESTRO_OPERATOR_SIG()
KESTRO_OPERATOR_SIG(const)
KESTRO_OPERATOR_SIG(noexcept)
KESTRO_OPERATOR_SIG(const noexcept)
#undef KESTRO_OPERATOR_SIG
template <class F>
struct CallableTraits<F, std::void_t<decltype(&F::operator())>> : OperatorSig<decltype(&F::operator())> {};

template <class M>
struct MemberTraits;
#define KESTRO_MEMBER_TRAITS(QUAL)             \
    template <class R, class C, class... A>    \
    struct MemberTraits<R (C::*)(A...) QUAL> { \
        using Class = C;                       \
        using Sig = R(A...);                   \
    };
KESTRO_MEMBER_TRAITS()
KESTRO_MEMBER_TRAITS(const)
KESTRO_MEMBER_TRAITS(noexcept)
KESTRO_MEMBER_TRAITS(const noexcept)
#undef KESTRO_MEMBER_TRAITS

template <class Sig>
struct SplitFirst;
// Splits void(T&, int) into Self = T& and Rest = void(int). Setters apply it twice to reach the
// type of the value.
template <class R, class First, class... A>
struct SplitFirst<R(First, A...)> {
    using Self = First;
    using Rest = R(A...);
};

// ---- arguments -------------------------------------------------------------------------------

// How one parameter is read: the value kept while the call runs, and how it is passed on.
template <class P, class = void>
struct ArgOf {
    using Stored = std::remove_cvref_t<P>;
    // Serves pointers and lvalue references to non-objects. A const std::string& refers to the
    // stored copy, which lives until the call is over; writes through a non-const reference change
    // that copy and do not reach Lua.
    static Stored Get(lua_State* L, int i) { return Stack<Stored>::Check(L, i); }
    static P Pass(Stored& v) { return static_cast<P>(v); }
};
// Parameters taken by value or rvalue reference can be moved from the stored value, because each
// is passed on just once.
template <class P>
struct ArgOf<P, std::enable_if_t<std::is_rvalue_reference_v<P> ||
                                 (!std::is_reference_v<P> && !std::is_pointer_v<P>)>> {
    using Stored = std::remove_cvref_t<P>;
    static Stored Get(lua_State* L, int i) { return Stack<Stored>::Check(L, i); }
    static Stored&& Pass(Stored& v) { return std::move(v); }
};
// An object taken by reference must be there.
template <class P>
struct ArgOf<P,
             std::enable_if_t<std::is_lvalue_reference_v<P> && kIsObjectClass<std::remove_reference_t<P>>>> {
    using Object = std::remove_reference_t<P>;
    using Stored = Object*;
    // With allowNull false, nil or a destroyed object is an error here, so Pass can dereference
    // without a test.
    static Stored Get(lua_State* L, int i) { return CheckObject<Object>(L, i, false); }
    static P Pass(Stored& v) { return *v; }
};

template <class... A>
constexpr int MinArgs() {
    // The extra false keeps the array from being empty when there are no parameters. Counting
    // stops at the last required one: (int, optional, optional) needs 1 argument, (int, optional,
    // int) needs 3.
    constexpr bool optional[] = {IsOptionalArg<std::remove_cvref_t<A>>::value..., false};
    int n = static_cast<int>(sizeof...(A));
    while (n > 0 && optional[n - 1]) --n;
    return n;
}

// ---- results ---------------------------------------------------------------------------------

template <class R>
struct ResultOf {
    template <class V>
    static int Push(lua_State* L, V&& v) {
        using Plain = std::remove_cvref_t<R>;
        // An engine object returned by reference is pushed by its address, so the script gets that
        // object and not a copy.
        if constexpr (std::is_lvalue_reference_v<R> && kIsObjectClass<Plain>)
            Stack<Plain*>::Push(L, &v);
        else
            Stack<Plain>::Push(L, v);
        return 1;
    }
};
template <class... T>
struct ResultOf<std::tuple<T...>> {
    // A tuple returned by value becomes several Lua results, pushed from left to right; an empty
    // one gives none.
    static int Push(lua_State* L, const std::tuple<T...>& v) {
        std::apply([&](const auto&... e) { (Stack<std::remove_cvref_t<decltype(e)>>::Push(L, e), ...); }, v);
        return static_cast<int>(sizeof...(T));
    }
};

template <class Sig>
struct Invoker;
template <class R, class... A>
struct Invoker<R(A...)> {
    static constexpr int kMax = static_cast<int>(sizeof...(A));
    static constexpr int kMin = MinArgs<A...>();

    // Reads arguments first..first+n-1 in order, calls, pushes the result. Too few arguments are
    // refused like too many (only trailing optional ones may be left out), so a missing object is not
    // taken for nil. One unsigned comparison tests both ends on the way in.
    template <class Call>
    static int Run(lua_State* L, int first, Call&& call) {
        // For methods first is 2, so self is not counted.
        const int got = lua_gettop(L) - first + 1;
        // With kMin 1 and kMax 3 the limit is 2: got 0 gives -1, which wraps to a huge unsigned
        // value, and got 4 gives 3, so both are refused, while 1 to 3 give 0 to 2 and pass.
        if (static_cast<unsigned>(got - kMin) > static_cast<unsigned>(kMax - kMin)) [[unlikely]]
            RefuseCount(L, first, got);
        return RunWith(L, first, call, std::index_sequence_for<A...>{});
    }

private:
    // Too many: the count error. Too few: the first missing argument's own check ("number expected,
    // got no value"), or, for one that would take nil, Lua's "value expected".
    [[noreturn]] static void RefuseCount(lua_State* L, int first, int got) {
        if (got > kMax) throw ArgCountError(kMin, kMax, got);
        // Returns only if the missing parameter accepts an empty slot, as an object pointer does;
        // the throw below covers that case.
        CheckMissing(L, first, got, std::index_sequence_for<A...>{});
        throw ArgError(first + got, "value expected");
    }
    template <size_t... I>
    static void CheckMissing([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                             [[maybe_unused]] int missing, std::index_sequence<I...>) {
        ((static_cast<int>(I) == missing ? static_cast<void>(ArgOf<A>::Get(L, first + missing)) : void()),
         ...);
    }

    template <class Call, size_t... I>
    static int RunWith(lua_State* L, [[maybe_unused]] int first, Call& call, std::index_sequence<I...>) {
        // Braces fix the order of evaluation from left to right, so the first bad argument is the
        // one reported, and nothing is called until all have converted. The tuple outlives the
        // push of the result, so a result that refers to an argument is still valid there.
        std::tuple<typename ArgOf<A>::Stored...> args{ArgOf<A>::Get(L, first + static_cast<int>(I))...};
        if constexpr (std::is_void_v<R>) {
            call(ArgOf<A>::Pass(std::get<I>(args))...);
            return 0;
        } else {
            return ResultOf<R>::Push(L, call(ArgOf<A>::Pass(std::get<I>(args))...));
        }
    }
};

// ---- callables stored in upvalues ------------------------------------------------------------

template <class F>
inline constexpr bool kStateless = std::is_empty_v<F>&& std::is_default_constructible_v<F>;

// Runs as __gc with the userdata in slot 1. It ends the object's life only; the memory belongs to
// Lua.
template <class F>
int DestroyStored(lua_State* L) {
    static_cast<F*>(lua_touserdata(L, 1))->~F();
    return 0;
}

// Pushes thunk as a closure holding fn (nothing at all for captureless lambdas).
template <class F>
void PushCallable(lua_State* L, lua_CFunction thunk, F fn) {
    if constexpr (kStateless<F>) {
        lua_pushcfunction(L, thunk);
    } else {
        // Placement new below needs storage aligned for F, and the userdata block is relied on for
        // no more than 8 bytes.
        static_assert(alignof(F) <= 8, "callable too strictly aligned for a Lua userdata");
        new (lua_newuserdata(L, sizeof(F))) F(std::move(fn));
        // Without a __gc, Lua would free the block and skip the destructor, leaking what fn owns.
        // Trivially destructible callables do without the metatable.
        if constexpr (!std::is_trivially_destructible_v<F>) {
            lua_createtable(L, 0, 1);
            lua_pushcfunction(L, &DestroyStored<F>);
            lua_setfield(L, -2, "__gc");
            lua_setmetatable(L, -2);
        }
        // Pops the userdata and makes it upvalue 1, where StoredCallable looks for it.
        lua_pushcclosure(L, thunk, 1);
    }
}

// Must branch on kStateless just as PushCallable does: a stateless F has no upvalue to read, so
// one default-constructed instance serves all its calls.
template <class F>
F& StoredCallable(lua_State* L) {
    if constexpr (kStateless<F>) {
        static F f{};
        return f;
    } else {
        return *static_cast<F*>(lua_touserdata(L, lua_upvalueindex(1)));
    }
}

// ---- self ------------------------------------------------------------------------------------

template <class T>
T* CheckSelf(lua_State* L) {
    return CheckObject<T>(L, 1, false);
}

// The return type is decltype(auto) so that a reference parameter gets the object itself and not a
// copy.
template <class T, class SelfParam>
decltype(auto) PassSelf(T* self) {
    if constexpr (std::is_pointer_v<SelfParam>)
        return self;
    else
        return static_cast<SelfParam>(*self);
}

// ---- thunks ----------------------------------------------------------------------------------

template <class F>
int FunctionThunk(lua_State* L) {
    F& fn = StoredCallable<F>(L);
    // Argument checks throw C++ exceptions, so conversion and call both run inside Guarded.
    return Guarded(L, [&] { return Invoker<typename CallableTraits<F>::Sig>::Run(L, 1, fn); });
}

// A function named at compile time: called directly, with nothing kept in an upvalue to load.
template <auto Fn>
int FixedFunctionThunk(lua_State* L) {
    return Guarded(L, [L] { return Invoker<typename CallableTraits<decltype(Fn)>::Sig>::Run(L, 1, Fn); });
}

template <class T, class M>
int MemberThunk(lua_State* L) {
    const M member = StoredCallable<M>(L);
    return Guarded(L, [&] {
        // Self is checked before the arguments are counted, so a method called with a wrong self
        // reports that first.
        T* self = CheckSelf<T>(L);
        // decltype(auto) keeps a returned reference a reference; plain auto would copy the result,
        // and ResultOf would then push the address of a temporary.
        return Invoker<typename MemberTraits<M>::Sig>::Run(L, 2, [&](auto&&... a) -> decltype(auto) {
            return (self->*member)(std::forward<decltype(a)>(a)...);
        });
    });
}

// A free callable whose first parameter is the object (T&, const T&, T*).
template <class T, class F>
int SelfCallableThunk(lua_State* L) {
    using Split = SplitFirst<typename CallableTraits<F>::Sig>;
    F& fn = StoredCallable<F>(L);
    return Guarded(L, [&] {
        T* self = CheckSelf<T>(L);
        return Invoker<typename Split::Rest>::Run(L, 2, [&](auto&&... a) -> decltype(auto) {
            return fn(PassSelf<T, typename Split::Self>(self), std::forward<decltype(a)>(a)...);
        });
    });
}

using RawFunction = int (*)(lua_State*);
int RawThunk(lua_State* L);

template <class T, class Fn>
void PushMethod(lua_State* L, Fn fn) {
    if constexpr (std::is_member_function_pointer_v<Fn>)
        PushCallable(L, &MemberThunk<T, Fn>, fn);
    else
        PushCallable(L, &SelfCallableThunk<T, Fn>, fn);
}

template <auto Fn>
int FixedRawThunk(lua_State* L) {
    return Guarded(L, [L] { return Fn(L); });
}

template <auto Fn>
void PushFixedFunction(lua_State* L) {
    using F = decltype(Fn);
    static_assert(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>,
                  "a fixed function is a function pointer");
    // Only this exact pointer type is called with the raw stack and returns its own result count;
    // other signatures have their arguments converted.
    if constexpr (std::is_same_v<F, RawFunction>)
        lua_pushcfunction(L, &FixedRawThunk<Fn>);
    else
        lua_pushcfunction(L, &FixedFunctionThunk<Fn>);
}

template <class F>
void PushFunction(lua_State* L, F fn) {
    // A lambda taking lua_State* has a different type and does not count as raw.
    if constexpr (std::is_same_v<F, RawFunction>)
        PushCallable(L, &RawThunk, fn);
    else
        PushCallable(L, &FunctionThunk<F>, fn);
}

// ---- properties ------------------------------------------------------------------------------

template <class A>
void StoreAccessor(unsigned char* storage, A accessor) {
    static_assert(sizeof(A) <= PropertyInfo::kStorage && alignof(A) <= alignof(std::max_align_t));
    // Being trivial, the stored accessor can be copied as bytes and dropped without a destructor
    // call.
    static_assert(std::is_trivially_copyable_v<A> && std::is_trivially_destructible_v<A>,
                  "property accessors must be member pointers, function pointers or captureless lambdas");
    new (storage) A(accessor);
}

template <class A>
const A& LoadAccessor(const unsigned char* storage) {
    // std::launder is needed to reach the object that placement new created inside a byte array.
    return *std::launder(reinterpret_cast<const A*>(storage));
}

// A bad value assigned to a property reads as such, not as an argument of some function.
[[noreturn]] void ThrowPropertyValueError(const PropertyInfo& p, const ArgError& e);

template <class T, class G>
int GetThunk(lua_State* L, KestroEngine::Object* o, const PropertyInfo& p) {
    const G& g = LoadAccessor<G>(p.getterData);
    T* self = ObjectCast<T>(o);
    if constexpr (std::is_member_object_pointer_v<G>) {
        // The double parentheses make decltype yield an lvalue reference, so a field that is an
        // engine object is pushed by address instead of being copied.
        return ResultOf<decltype((self->*g))>::Push(L, self->*g);
    } else if constexpr (std::is_member_function_pointer_v<G>) {
        return ResultOf<decltype((self->*g)())>::Push(L, (self->*g)());
    } else {
        using Self = typename SplitFirst<typename CallableTraits<G>::Sig>::Self;
        return ResultOf<decltype(g(PassSelf<T, Self>(self)))>::Push(L, g(PassSelf<T, Self>(self)));
    }
}

template <class T, class S>
void SetThunk(lua_State* L, KestroEngine::Object* o, const PropertyInfo& p, int index) {
    const S& s = LoadAccessor<S>(p.setterData);
    T* self = ObjectCast<T>(o);
    // The try block covers the setter call too, so an ArgError thrown by a setter, such as
    // WrapModeArg's for the clip's wrapMode, is also reported as a bad property value.
    try {
        if constexpr (std::is_member_object_pointer_v<S>) {
            using V = std::remove_cvref_t<decltype(self->*s)>;
            // The value is converted before the assignment, so a bad one leaves the field
            // unchanged.
            self->*s = Stack<V>::Check(L, index);
        } else if constexpr (std::is_member_function_pointer_v<S>) {
            using V = typename SplitFirst<typename MemberTraits<S>::Sig>::Self;
            auto v = ArgOf<V>::Get(L, index);
            (self->*s)(ArgOf<V>::Pass(v));
        } else {
            using Split = SplitFirst<typename CallableTraits<S>::Sig>;
            using V = typename SplitFirst<typename Split::Rest>::Self;
            // v stays alive as a local because the setter may take it by reference.
            auto v = ArgOf<V>::Get(L, index);
            s(PassSelf<T, typename Split::Self>(self), ArgOf<V>::Pass(v));
        }
    } catch (const ArgError& e) {
        ThrowPropertyValueError(p, e);
    }
}

template <class G>
int StaticGetThunk(lua_State* L, const PropertyInfo& p) {
    const G& g = LoadAccessor<G>(p.getterData);
    // A pointer to data is read directly; a function pointer is a pointer as well, so it has to be
    // excluded here and called below.
    if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>)
        return ResultOf<decltype((*g))>::Push(L, *g);
    else
        return ResultOf<decltype(g())>::Push(L, g());
}

template <class S>
void StaticSetThunk(lua_State* L, const PropertyInfo& p, int index) {
    const S& s = LoadAccessor<S>(p.setterData);
    try {
        // Makes the same split between data and function pointers as StaticGetThunk.
        if constexpr (std::is_pointer_v<S> && !std::is_function_v<std::remove_pointer_t<S>>) {
            *s = Stack<std::remove_cv_t<std::remove_pointer_t<S>>>::Check(L, index);
        } else {
            using V = typename SplitFirst<typename CallableTraits<S>::Sig>::Self;
            auto v = ArgOf<V>::Get(L, index);
            s(ArgOf<V>::Pass(v));
        }
    } catch (const ArgError& e) {
        ThrowPropertyValueError(p, e);
    }
}

}  // namespace KestroLua::Detail
