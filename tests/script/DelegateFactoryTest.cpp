/*
 * Checks how Lua functions become typed C++ delegates, both from host code and through the
 * constructors scripts call. The tests follow a call from the delegate into Lua and back, compare
 * the Lua targets inside delegates to see when two count as the same, and read the error for a
 * type without a registration. Most calls leave their trace in the Lua table calls, which SetUp
 * creates anew for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "platform/SDKBase.h"
#include "script/DelegateFactory.h"
#include "script/SystemDelegates.h"
#include "tests/script/LuaHostFixture.h"
#include "ui/UIMsgbox.h"
#include "widgets/UIAction.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using KestroLua::LuaError;
using KestroLua::LuaFunction;
using KestroLua::LuaTable;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The tag is declared but not defined, which is enough to make Unknown a delegate type of its own
// that the factory has no entry for.
struct UnknownTag;
using Unknown = KestroLua::Delegate<void(double), UnknownTag>;

class DelegateFactoryTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        Start();
        // record looks up calls as a global at each call, so a test can start afresh by assigning
        // a new table. recordOwner compares its first argument with the owner table by identity,
        // so a copy would be written down as 'other'.
        Run("calls = {} function record(...) calls[#calls + 1] = table.concat({...}, ',') end "
            "function add(self, a, b) return self.k + a + b end function sub(a, b) return a - b end "
            "owner = {k = 10} function recordOwner(self, ...) record(self == owner and 'owner' or 'other', "
            "...) end");
    }
};

// When nothing is thrown the marker text comes back, so a missing error shows up as a failed
// string comparison in the calling test.
std::string ErrorOfCreate(const std::function<void()>& create) {
    try {
        create();
    } catch (const LuaError& e) {
        return e.message();
    }
    return "<no error>";
}

}  // namespace

TEST_F(DelegateFactoryTest, BuildsFromAFunctionAndFromAFunctionWithItsSelfTable) {
    const auto plain = DelegateFactory::CreateDelegate<System::Comparison_int>(host->GetFunction("sub"));
    const auto withSelf = DelegateFactory::CreateDelegate<System::Comparison_int>(host->GetFunction("add"),
                                                                                  host->GetTable("owner"));
    // sub gives 9 - 4 = 5, while add reads k from the owner table and gives 10 + 1 + 2 = 13.
    EXPECT_EQ(plain(9, 4), 5);
    EXPECT_EQ(withSelf(1, 2), 13);  // the self table comes first
    // The message box's callback: the flag, then the parameter by its run-time type.
    Run("function answer(ok, param) calls[#calls + 1] = tostring(ok) .. ',' .. (param and param.name or "
        "'nil') end");
    const auto answer =
        DelegateFactory::CreateDelegate<UIMsgbox::MsgboxCallback>(host->GetFunction("answer"));
    const Ref<SceneObject> param = SceneObject::Create("param");
    answer(true, param);
    answer(false, nullptr);
    EXPECT_EQ(Eval("table.concat(calls, ' | ')"), "true,param | false,nil");
    Run("calls = {}");
    SDKBase::VoiceEvent voice =
        DelegateFactory::CreateDelegate<SDKBase::VoiceEvent>(host->GetFunction("record"));
    voice("file-1", "path");
    EXPECT_EQ(Eval("calls[1]"), "file-1,path");
    // No function: the no-op delegate, with the default result.
    const auto none = DelegateFactory::CreateDelegate<System::Predicate_int>(LuaFunction());
    // The empty delegate can still be called and answers false, and two empty ones compare equal.
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none(3));
    EXPECT_EQ(none, DelegateFactory::CreateDelegate<System::Predicate_int>(LuaFunction()));
}

TEST_F(DelegateFactoryTest, OneFunctionSharesATargetPerTypeAndTypesStayApart) {
    const LuaFunction record = host->GetFunction("record");
    const auto a = DelegateFactory::CreateDelegate<System::Action>(record);
    const auto b = DelegateFactory::CreateDelegate<System::Action>(record);
    const auto ui = DelegateFactory::CreateDelegate<UIAction>(record);
    const auto withSelf = DelegateFactory::CreateDelegate<System::Action>(record, host->GetTable("owner"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a.entries()[0].lua, b.entries()[0].lua);
    EXPECT_NE(a.entries()[0].lua, ui.entries()[0].lua);
    EXPECT_NE(a.entries()[0].lua, withSelf.entries()[0].lua);
    a();
    ui();
    EXPECT_EQ(Eval("#calls"), "2");  // each raise calls the function once
    // Removal by function takes the first Lua entry calling it, whatever its self table.
    System::Action both = a;
    // The list is now a, then withSelf, and both call record. Removing by function therefore drops
    // a and keeps withSelf, although withSelf matches the function too.
    both += withSelf;
    both = DelegateFactory::RemoveDelegate(both, record);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both.entries()[0].lua, withSelf.entries()[0].lua);
    EXPECT_EQ(DelegateFactory::RemoveDelegate(both, a), both);  // not there: unchanged
}

TEST_F(DelegateFactoryTest, ATypeTheFactoryDoesNotKnowFailsWithItsPrintedName) {
    const std::string byType =
        ErrorOfCreate([&] { DelegateFactory::CreateDelegate<Unknown>(host->GetFunction("record")); });
    // The text between the two checked parts holds the compiler's own spelling of the unnamed
    // namespace, so it is left out of the comparison.
    EXPECT_THAT(byType, StartsWith("Delegate KestroLua.Delegate<void (double), "));
    EXPECT_THAT(byType, HasSubstr("UnknownTag> not register"));
    // Checked before the function: no function is no way around it.
    EXPECT_THAT(ErrorOfCreate([] { DelegateFactory::CreateDelegate<Unknown>(LuaFunction()); }),
                HasSubstr(" not register"));
    EXPECT_EQ(ErrorOfCreate(
                  [&] { DelegateFactory::CreateDelegate(L(), "Nope.Missing", host->GetFunction("record")); }),
              "Delegate Nope.Missing not register");
    // The failed creations must leave nothing behind on the Lua stack.
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(DelegateFactoryTest, ScriptsBuildTheRegisteredTypesThroughTheirConstructors) {
    // The constructor also takes nil in place of a function, and calling the result does nothing,
    // so the last statement must pass without an error.
    Run("local d = SDKBase.VoiceEvent(recordOwner, owner) d('a', 'b') name = tostring(d) "
        "System.Action(function() calls[#calls + 1] = 'action' end)() "
        "assert(System.Comparison_int(sub)(9, 4) == 5) System.Action_KestroEngine_SceneObject(nil)(nil)");
    EXPECT_EQ(Eval("calls[1]"), "owner,a,b");  // self first, then the arguments
    EXPECT_EQ(Eval("calls[2]"), "action");
    EXPECT_EQ(Eval("name"), "Delegate: SDKBase.VoiceEvent");
    // Made by printed name, for callers that know the type only at run time.
    DelegateFactory::CreateDelegate(L(), "System.Comparison_int", host->GetFunction("sub"));
    EXPECT_EQ(KestroLua::Check<System::Comparison_int>(L(), -1)(3, 1), 2);
    lua_pop(L(), 1);
    EXPECT_THAT(ErrorOf("System.Action(5)"), HasSubstr("function expected, got number"));
}
