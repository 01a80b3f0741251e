/*
 * Covers the runtime around the bindings: loading scripts, opening classes on demand, the
 * per-frame beats with their coroutines, and the stack check. The loader tests build their own
 * LuaState around a chosen reader and inspect which names it was asked for. The beat tests use the
 * fixture's state and stand in for the host's frame loop, calling the beats by hand with fixed
 * time steps. After each beat they must pop what it left on the Lua stack before going on.
 */
#include <filesystem>
#include <fstream>

#include "BridgeFixture.h"

using namespace BridgeTest;
using KestroEngine::MakeRef;

namespace {

// A reader with canned answers. An empty optional means not found, and "broken" returns text that
// is found but does not compile.
class RecordingReader : public KestroLua::ScriptReader {
public:
    std::optional<std::string> ReadFile(std::string_view name) override {
        // The name is recorded before the lookup, so misses count too. It is copied into a string
        // because the view may not outlive the call.
        asked.emplace_back(name);
        if (name == "ui/Login") return std::string("return { title = 'login' }");
        if (name == "broken") return std::string("return {");
        return std::nullopt;
    }
    std::vector<std::string> asked;
};

TEST(ScriptReaderTest, RequireTurnsDotsIntoSlashesThroughTheReader) {
    auto reader = std::make_shared<RecordingReader>();
    KestroLua::LuaState state({.reader = reader});
    auto r = state.DoString("return require('ui.Login').title");
    EXPECT_EQ(r[0].Get<std::string>(), "login");
    EXPECT_EQ(reader->asked, std::vector<std::string>{"ui/Login"});
    // Cached after the first require.
    state.DoString("require('ui.Login')");
    // The count is still 1, so the second require was answered without asking the reader.
    EXPECT_EQ(reader->asked.size(), 1u);
    try {
        state.DoString("require('no.such.module')");
        FAIL();
    } catch (const KestroLua::LuaError& e) {
        EXPECT_NE(e.message().find("no file 'no/such/module' in the script reader"), std::string::npos)
            << e.message();
    }
    try {
        state.DoString("require('broken')");
        FAIL();
    } catch (const KestroLua::LuaError& e) {
        // A module that is found but does not compile gets a different message from one that is
        // missing.
        EXPECT_NE(e.message().find("error loading module 'broken'"), std::string::npos) << e.message();
    }
}

TEST(ScriptReaderTest, PlainReaderSearchesItsFoldersOutsidePackMode) {
    // The process id in the folder name keeps test processes that run at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("kestro_reader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "a" / "b");
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before a script asks for it.
    std::ofstream(dir / "a" / "b" / "c.lua") << "return 42";
    auto reader = std::make_shared<KestroLua::ScriptReader>();
    reader->AddSearchPath(dir.string());
    KestroLua::LuaState state({.reader = reader});
    // require is given a dotted name without an extension and DoFile a path with one; both reach
    // the same file.
    EXPECT_EQ(state.DoString("return require('a.b.c')")[0].Get<int>(), 42);
    EXPECT_EQ(state.DoFile("a/b/c.lua")[0].Get<int>(), 42);
    EXPECT_FALSE(reader->ReadFile("../b/c"));
    EXPECT_FALSE(reader->ReadFile("/etc/passwd"));
    // The file is still on disk at this point, so the failed read comes from pack mode and not
    // from a missing file.
    reader->setPackMode(true);
    EXPECT_FALSE(reader->ReadFile("a/b/c"));
    std::filesystem::remove_all(dir);
}

TEST(ScriptReaderTest, CjsonIsLoadedWithoutAFileLookup) {
    auto reader = std::make_shared<RecordingReader>();
    KestroLua::LuaState state({.reader = reader});
    auto r = state.DoString(
        "local safe = require('cjson.safe') return require('cjson').encode({1, 2}), safe.decode('{')");
    EXPECT_EQ(r[0].Get<std::string>(), "[1,2]");
    EXPECT_TRUE(reader->asked.empty());
}

TEST_F(BridgeFixture, LazyClassOpensOnFirstRequire) {
    // These two checks must come before the first require, because that call opens the class and
    // creates the KestroEngine table.
    EXPECT_EQ(state->classes().Find(typeid(Lamp)), nullptr);
    EXPECT_EQ(Eval("KestroEngine"), "nil");
    EXPECT_EQ(Eval("require('KestroEngine.Lamp') == KestroEngine.Lamp"), "true");
    EXPECT_EQ(Eval("require('KestroEngine.Lamp').New().on"), "false");
    EXPECT_EQ(g_lampOpens, 1);
}

TEST_F(BridgeFixture, LazyClassOpensOnFirstPush) {
    auto lamp = MakeRef<Lamp>();
    lamp->on = true;
    // Pushing the object is enough to open its class. The require further down then finds the same
    // class table, and the open count stays at 1.
    SetGlobal("lamp", lamp.get());
    EXPECT_EQ(g_lampOpens, 1);
    EXPECT_EQ(Eval("lamp.on"), "true");
    EXPECT_EQ(Eval("require('KestroEngine.Lamp') == getmetatable(lamp).class"), "true");
    EXPECT_EQ(g_lampOpens, 1);
}

TEST_F(BridgeFixture, BeatsReturnAStatusAndLeaveHandlerAndMessage) {
    lua_State* L = state->L();
    // The handler looks up the global fail on each call, so later chunks can switch the error on
    // and off without adding another handler.
    Run("frames = 0 UpdateBeat:Add(function(dt) frames = frames + 1 if fail then error('update failed') end "
        "end)");
    EXPECT_EQ(state->UpdateBeat(0.1f, 0.1f), 0);
    EXPECT_EQ(lua_gettop(L), 1);  // the error handler
    EXPECT_TRUE(lua_isfunction(L, -1));
    lua_pop(L, 1);
    Run("fail = true");
    // A failed beat leaves two slots, the error handler with the message above it, where a
    // successful one leaves just the handler. The caller has to pop the matching number.
    EXPECT_NE(state->UpdateBeat(0.1f, 0.1f), 0);
    ASSERT_EQ(lua_gettop(L), 2);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("update failed"), std::string::npos);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("stack traceback:"), std::string::npos);
    lua_pop(L, 2);
    Run("fail = false");
    EXPECT_EQ(state->UpdateBeat(0.1f, 0.1f), 0);
    lua_pop(L, 1);
    // The counter goes up before the error is raised, so the failing beat counts as well. The
    // third beat also shows that a handler stays registered after it fails.
    EXPECT_EQ(Eval("frames"), "3");
    // The table passed to Add arrives as the handler's first argument. One fixed step of 0.5 with
    // k = 2 adds 1.
    Run("late, fixed = 0, 0 LateUpdateBeat:Add(function() late = late + 1 end) "
        "FixedUpdateBeat:Add(function(self, dt) fixed = fixed + dt * self.k end, {k = 2})");
    EXPECT_EQ(state->LateUpdateBeat(), 0);
    lua_pop(L, 1);
    EXPECT_EQ(state->FixedUpdateBeat(0.5f), 0);
    lua_pop(L, 1);
    EXPECT_EQ(Eval("late .. ',' .. fixed"), "1,1");
}

TEST_F(BridgeFixture, CoroutinesWaitOnTheBeats) {
    lua_State* L = state->L();
    auto frame = [&] {
        // Each frame advances game time by 0.25 s and real time by 0.5 s, so the two kinds of wait
        // can be told apart. ASSERT works here because the lambda returns nothing, and it leaves
        // just the lambda.
        ASSERT_EQ(state->UpdateBeat(0.25f, 0.5f), 0) << lua_tostring(L, -1);
        lua_pop(L, 1);
    };
    // The body runs at once up to its first wait, so "start" is logged before any frame.
    Run(R"(
        log = {}
        coroutine.start(function()
            log[#log + 1] = 'start'
            coroutine.wait(0.5)
            log[#log + 1] = 'waited'
            coroutine.step(2)
            log[#log + 1] = 'stepped'
            coroutine.waitUntil(function() return go end)
            log[#log + 1] = 'until'
            coroutine.waitRealtime(1)
            log[#log + 1] = 'real'
        end)
    )");
    const auto log = [&] { return Eval("table.concat(log, ' ')"); };
    EXPECT_EQ(log(), "start");
    frame();
    EXPECT_EQ(log(), "start");
    frame();  // 0.5 s of game time
    EXPECT_EQ(log(), "start waited");
    frame();
    frame();
    EXPECT_EQ(log(), "start waited stepped");
    frame();
    EXPECT_EQ(log(), "start waited stepped");
    Run("go = true");
    frame();
    EXPECT_EQ(log(), "start waited stepped until");
    // Two frames make up the 1 s of real time; measured in game time, the wait would need four.
    frame();  // 0.5 s real
    EXPECT_EQ(log(), "start waited stepped until");
    frame();
    EXPECT_EQ(log(), "start waited stepped until real");
    // A failing coroutine fails the beat once; the others still run.
    Run("coroutine.start(function() coroutine.step() error('co failed') end) "
        "ticks = 0 coroutine.start(function() while true do coroutine.step() ticks = ticks + 1 end end)");
    EXPECT_NE(state->UpdateBeat(0.1f, 0.1f), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("co failed"), std::string::npos);
    lua_pop(L, 2);
    frame();
    // The second coroutine ticks once in the failing beat and once in the next, which gives 2.
    // That next beat returns 0, so the error is not reported again.
    EXPECT_EQ(Eval("ticks"), "2");
    EXPECT_NE(ErrorOf("coroutine.wait(1)").find("must be called from a coroutine"), std::string::npos);
}

TEST(StackGuardTest, ReportsAnUnbalancedScope) {
    std::vector<std::string> failures;
    KestroLua::StackGuard::SetChecking(true);
    // The handler is set for the whole class and not for one guard, and it captures a local
    // vector, so it is removed below before the vector goes away.
    KestroLua::StackGuard::SetFailureHandler([&](const std::string& text) { failures.push_back(text); });
    KestroLua::LuaState state;
    {
        KestroLua::StackGuard guard(state.L());
        lua_pushnil(state.L());
    }
    {
        // The scope above left one nil on the stack. This guard is told to expect one slot fewer
        // at the end, so popping the nil balances it and no second failure is recorded.
        KestroLua::StackGuard guard(state.L(), -1);
        lua_pop(state.L(), 1);
    }
    KestroLua::StackGuard::SetFailureHandler(nullptr);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("expected top 0, found 1"), std::string::npos);
}

}  // namespace
