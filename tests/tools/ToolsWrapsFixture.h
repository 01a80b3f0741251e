/*
 * Gives each test a new Lua state on top of a configured application, and takes both apart
 * afterwards. SetUp resets the tools, registers the wrappers in the global module and then starts
 * the state; TearDown checks the Lua stack before it releases anything. Run, Eval and ErrorOf all
 * feed source text to that one state, so globals set by one chunk are visible to later chunks of
 * the same test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "tests/support/EngineHarness.h"
#include "tools/DebugTool.h"
#include "tools/DebugToolWrap.h"
#include "tools/EncryptTool.h"
#include "tools/EncryptToolWrap.h"

namespace ToolsTest {

using namespace KestroEngine;

// A started state with the core engine classes and script-visible tools in the global module.
class ToolsWrapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KestroLua::StackGuard::SetChecking(true);
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        Log::SetEcho(false);
        Application::Configure({dir / "app", dir / "data"});
        DebugTool::Reset();
        // The pinned time makes log file names predictable: it leads to 2024-03-05-07.txt, which a
        // test compares in full.
        DebugTool::SetClock([] { return CalendarTime{2024, 3, 5, 7, 41, 12, 0}; });
        EncryptTool::Reset();
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        KestroLua::Registrar reg(*state);
        KestroLua::RegisterEngineCore(reg);
        reg.BeginModule("");
        RegisterWraps(reg);
        reg.Function("logWarning", [](const std::string& text) { Log::Warning(text); });
        reg.EndModule();
        state->Start();
    }
    // The tools under test; EncryptTool and DebugTool unless a test says otherwise.
    virtual void RegisterWraps(KestroLua::Registrar& reg) {
        EncryptToolWrap::Register(reg);
        DebugToolWrap::Register(reg);
    }
    void TearDown() override {
        // Has to come before the reset, while the stack still exists; a value left behind by a
        // test shows up here.
        EXPECT_EQ(lua_gettop(state->L()), 0);
        DebugTool::Reset();
        EncryptTool::Reset();
        // Drained before the state goes away, so queued work that reaches into Lua still finds it.
        MainThreadQueue::Main().Drain();
        state.reset();
        Application::Reset();
        Log::SetEcho(true);
        KestroLua::StackGuard::SetFailureHandler(nullptr);
    }

    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    std::string Eval(const std::string& expression) {
        // The tostring call turns numbers, booleans and nil into text, so a nil result compares
        // equal to "nil".
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            state->DoString(chunk, "test");
        } catch (const KestroLua::LuaError& e) {
            // Other exception types pass through and fail the test.
            return e.message();
        }
        return "<no error>";
    }
    template <class T>
    void SetGlobal(const char* name, T* value) {
        KestroLua::Push(state->L(), value);
        lua_setglobal(state->L(), name);
    }

    // Declared first and so destroyed last: the folder outlives the harness and the state.
    KestroTest::TempDir dir;
    KestroTest::EngineHarness harness;
    std::unique_ptr<KestroLua::LuaState> state;
};

}  // namespace ToolsTest
