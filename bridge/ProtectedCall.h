#pragma once

#include <tuple>
#include <type_traits>

#include <lua.hpp>

#include "bridge/LuaRef.h"
#include "bridge/Stack.h"
#include "bridge/StackObject.h"

namespace KestroLua {

// The protected-call sequence: push the error handler, push the function, push the arguments,
// call, read the results, and on leaving restore the stack to where it was at the start.
class ProtectedCall {
public:
    // Throws LuaError when fn is empty or its state is gone ("function has been disposed").
    ProtectedCall(LuaState& state, const LuaRef& fn);
    ~ProtectedCall();
    ProtectedCall(const ProtectedCall&) = delete;
    ProtectedCall& operator=(const ProtectedCall&) = delete;

    template <class T>
    ProtectedCall& Push(const T& value) {
        Stack<T>::Push(m_L, value);
        ++m_args;
        return *this;
    }
    // Runs the call keeping nresults results (all with LUA_MULTRET). A Lua error throws LuaError
    // with the handler's message and traceback and the host exception that caused it, if any.
    void Call(int nresults = LUA_MULTRET);
    int resultCount() const noexcept { return m_results; }
    // Result i (from 1); a LuaError naming the expected and the actual type when it does not fit.
    template <class T>
    T Result(int i = 1) const {
        try {
            return Stack<T>::Check(m_L, m_base + 1 + i);
        } catch (const ArgError& e) {
            Detail::ThrowValueError(e);
        }
    }
    lua_State* L() const noexcept { return m_L; }

private:
    LuaState& m_state;
    lua_State* m_L;
    int m_base;
    int m_args = 0;
    int m_results = 0;
};

namespace Detail {
template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

template <class... T, size_t... I>
std::tuple<T...> TupleResults(const ProtectedCall& call, std::index_sequence<I...>) {
    return std::tuple<T...>{call.Result<T>(static_cast<int>(I) + 1)...};
}
template <class Tuple>
struct TupleReader;
template <class... T>
struct TupleReader<std::tuple<T...>> {
    static constexpr int kCount = static_cast<int>(sizeof...(T));
    static std::tuple<T...> Read(const ProtectedCall& call) {
        return TupleResults<T...>(call, std::index_sequence_for<T...>{});
    }
};
}  // namespace Detail

template <class R, class... A>
R LuaFunction::Call(const A&... args) const {
    if (!valid()) throw LuaError("function has been disposed");
    ProtectedCall call(*state(), *this);
    (call.Push(args), ...);
    if constexpr (std::is_void_v<R>) {
        call.Call(0);
    } else if constexpr (Detail::IsTuple<R>::value) {
        call.Call(Detail::TupleReader<R>::kCount);
        return Detail::TupleReader<R>::Read(call);
    } else {
        call.Call(1);
        return call.Result<R>(1);
    }
}

}  // namespace KestroLua
