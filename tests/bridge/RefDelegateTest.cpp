/*
 * Pins down how C++ holds and calls Lua functions, first through plain references and then through
 * typed delegates. A test turns a script function into a LuaFunction, calls it directly or wraps
 * it with MakeDelegate, and reads the outcome back through globals, return values or the state's
 * counters. The counters show two delayed steps: a released reference waits for Collect, and a
 * cached delegate target whose holders are cleared is gone after Sweep. The last test goes the
 * other way, with scripts building delegates and handing them to C++.
 */
#include <thread>

#include "BridgeFixture.h"

using namespace BridgeTest;
using KestroLua::Delegate;
using KestroLua::LuaFunction;
using KestroLua::LuaTable;

namespace {

// The tags are never defined, because they serve just as template arguments. They make Click and
// OtherClick different types with the same signature, which the cache test below depends on.
struct ClickTag;
struct OtherTag;
using Click = Delegate<void(int), ClickTag>;
using OtherClick = Delegate<void(int), OtherTag>;
using Compare = Delegate<int(int, int)>;
using Predicate = Delegate<bool(int)>;

// Puts "return " in front of the text, so it takes a function literal as well as the name of a
// global such as "f". Results after the first are ignored.
LuaFunction Function(KestroLua::LuaState& s, const std::string& chunk) {
    return s.DoString("return " + chunk)[0].Get<LuaFunction>();
}

TEST_F(BridgeFixture, ReferencesReleasedOnAnyThreadWaitForCollect) {
    // The table has weak values, so probe[1] shows whether the function is alive without keeping
    // it alive itself.
    Run("probe = setmetatable({}, {__mode = 'v'}) probe[1] = function() end");
    auto fn = state->DoString("local f = probe[1] return f")[0].Get<LuaFunction>();
    const long before = state->stats().refs;
    // The reference is moved into the lambda so that its release happens on the other thread. The
    // join comes before the counters are read, so they already reflect the release.
    std::thread([moved = std::move(fn)]() mutable { moved.Reset(); }).join();
    EXPECT_EQ(state->stats().refs, before - 1);
    EXPECT_GE(state->stats().pendingRefs, 1u);
    Run("collectgarbage()");
    EXPECT_EQ(Eval("probe[1] ~= nil"), "true");  // still anchored until collected
    EXPECT_GE(state->Collect(), 1u);
    EXPECT_EQ(state->stats().pendingRefs, 0u);
    Run("collectgarbage() collectgarbage()");
    EXPECT_EQ(Eval("probe[1] == nil"), "true");
}

TEST_F(BridgeFixture, TypedCallsAndResultChecks) {
    auto add = Function(*state, "function(a, b) return a + b, a * b end");
    EXPECT_EQ(add.Call<int>(2, 3), 5);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the tuple type.
    EXPECT_EQ((add.Call<std::tuple<int, int>>(2, 3)), std::make_tuple(5, 6));
    auto bad = Function(*state, "function() return nil end");
    try {
        bad.Call<bool>();
        FAIL();
    } catch (const KestroLua::LuaError& e) {
        // A nil result is not quietly read as false; the typed call checks the Lua type first.
        EXPECT_EQ(e.message(), "boolean expected, got nil");
    }
    auto thrower = Function(*state, "function() error('nope') end");
    EXPECT_THROW(thrower.Call(), KestroLua::LuaError);
    EXPECT_EQ(lua_gettop(state->L()), 0);
}

TEST_F(BridgeFixture, DelegateCacheIsKeyedByTypeFunctionAndSelf) {
    // Each call records its first argument as a table's name or as plain text, then the second, so
    // the log shows whether a self was passed in front.
    Run("calls = {} function f(a, b) calls[#calls + 1] = (type(a) == 'table' and a.name or tostring(a)) .. "
        "',' .. tostring(b) end "
        "self = {name = 's'}");
    auto f = Function(*state, "f");
    auto self = state->DoString("return self")[0].Get<LuaTable>();
    Click a = KestroLua::MakeDelegate<Click>(state->L(), f);
    Click b = KestroLua::MakeDelegate<Click>(state->L(), f);
    OtherClick other = KestroLua::MakeDelegate<OtherClick>(state->L(), f);
    Click withSelf = KestroLua::MakeDelegate<Click>(state->L(), f, self);
    EXPECT_EQ(a.entries()[0].lua, b.entries()[0].lua);  // one shared target
    EXPECT_EQ(a, b);
    EXPECT_NE(a.entries()[0].lua, other.entries()[0].lua);     // another type, another target
    EXPECT_NE(a.entries()[0].lua, withSelf.entries()[0].lua);  // another self, another target
    a(1);
    withSelf(2);
    EXPECT_EQ(Eval("calls[1]"), "1,nil");
    EXPECT_EQ(Eval("calls[2]"), "s,2");  // the self table comes first
    EXPECT_TRUE(logged.empty());
    // Four delegates were made, but a and b share a target, which leaves three: Click with f,
    // OtherClick with f, and Click with f and self.
    EXPECT_EQ(state->stats().delegates, 3u);
    // Both holders of the shared target are cleared before the sweep, which then takes the count
    // from 3 to 2.
    a.Clear();
    b.Clear();
    state->Sweep();
    EXPECT_EQ(state->stats().delegates, 2u);
    // An empty delegate is the no-op: nothing runs, results are defaults.
    EXPECT_EQ(KestroLua::MakeDelegate<Compare>(state->L(), LuaFunction())(1, 2), 0);
    EXPECT_FALSE(Predicate()(3));
}

TEST_F(BridgeFixture, ALuaErrorInOneTargetReachesTheRaiserAndTheLaterTargetsDoNotRun) {
    Run("ran = {} function bad() error('target failed') end function good(n) ran[#ran + 1] = n end");
    int cpp = 0;
    // The failing target goes in first, so the Lua target and the C++ lambda added after it can
    // show that the call stopped.
    Click d = KestroLua::MakeDelegate<Click>(state->L(), Function(*state, "bad"));
    d += KestroLua::MakeDelegate<Click>(state->L(), Function(*state, "good"));
    d += Click([&](int n) { cpp += n; });
    try {
        d(5);
        ADD_FAILURE() << "the target's error did not reach the raiser";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_NE(e.message().find("target failed"), std::string::npos);
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
    }
    EXPECT_EQ(Eval("#ran"), "0");
    EXPECT_EQ(cpp, 0);
    EXPECT_TRUE(logged.empty());
    // Removal by function takes the first Lua target calling it.
    EXPECT_TRUE(d.Remove(Function(*state, "bad")));
    EXPECT_FALSE(d.Remove(Function(*state, "bad")));
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(lua_gettop(state->L()), 0);
}

TEST_F(BridgeFixture, DelegatesInLuaConstructCombineAndCall) {
    KestroLua::DelegateTypes::Register<Compare>("System.Comparison_int");
    Compare stored;
    {
        KestroLua::Registrar reg(*state);
        reg.BeginModule("System").DelegateConstructor<Compare>("Comparison_int").EndModule();
        // The lambda captures stored by reference, so Store may be called just while this test
        // body is running.
        reg.Function("Store", [&](Compare c) { stored = c; });
    }
    Run("function cmp(a, b) return a - b end obj = {k = 10} function withSelf(self, a, b) return self.k + a "
        "+ b end");
    Run("Store(System.Comparison_int(cmp))");
    EXPECT_EQ(stored(7, 2), 5);
    Run("Store(System.Comparison_int(withSelf, obj))");
    EXPECT_EQ(stored(1, 2), 13);
    // A float result is cut toward zero for an int delegate: 2.7 gives 2, and -2.7 below gives -2
    // where rounding down would give -3.
    Run("Store(function(a, b) return 2.7 end)");  // a plain function is taken as a delegate
    EXPECT_EQ(stored(0, 0), 2);
    Run("Store(function(a, b) return -2.7 end)");
    EXPECT_EQ(stored(0, 0), -2);
    EXPECT_EQ(Eval("System.Comparison_int(cmp)(9, 4)"), "5");
    // Both operators accept a plain function on the right-hand side.
    EXPECT_EQ(Eval("(System.Comparison_int(cmp) + cmp - cmp)(9, 4)"), "5");
    // An explicit nil makes an empty delegate that returns 0, while leaving the argument out, as
    // in the next check, is an error.
    EXPECT_EQ(Eval("System.Comparison_int(nil)(1, 2)"), "0");
    EXPECT_NE(ErrorOf("System.Comparison_int()")
                  .find("bad argument #1 to 'Comparison_int' (function expected, got no value)"),
              std::string::npos);
    EXPECT_NE(ErrorOf("System.Comparison_int(cmp, 5)").find("(table expected, got number)"),
              std::string::npos);
    EXPECT_NE(ErrorOf("Store(5)").find("System.Comparison_int expected, got number"), std::string::npos);
    // Made by name for the delegate factory.
    lua_State* L = state->L();
    // The new delegate is left on top of the Lua stack, so it is read at index -1 and popped
    // afterwards.
    KestroLua::DelegateTypes::PushByName(L, "System.Comparison_int", Function(*state, "cmp"));
    EXPECT_EQ(KestroLua::Check<Compare>(L, -1)(3, 1), 2);
    lua_pop(L, 1);
    try {
        KestroLua::DelegateTypes::PushByName(L, "Nope.Missing", Function(*state, "cmp"));
        FAIL();
    } catch (const KestroLua::LuaError& e) {
        EXPECT_EQ(e.message(), "Delegate Nope.Missing not register");
    }
}

}  // namespace
