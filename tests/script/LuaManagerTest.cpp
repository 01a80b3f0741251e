/*
 * Tests the Lua host from both sides: C++ runs chunks and calls into Lua, and scripts call back
 * into the host and the engine. A typical test calls Start, defines Lua globals with Run, moves
 * the engine on with harness->Step, then reads the globals back as text with Eval. The Lua state,
 * the log recorder and the harness come from the fixture. Several tests end by checking for an
 * empty Lua stack, since values left behind would pile up with each call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "scene/MotionHash.h"
#include "script/LuaConst.h"
#include "script/WaitForSignal.h"
#include "startup/PauseSignals.h"
#include "tests/script/LuaHostFixture.h"
#include "tests/support/InputScriptRun.h"

using KestroEngine::LogType;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// An entry adds one however often the piece occurs in it; used where a message must appear an
// exact number of times.
size_t CountContaining(const KestroTest::LogRecorder& log, const std::string& piece, LogType type) {
    return static_cast<size_t>(std::count_if(log.entries.begin(), log.entries.end(), [&](const auto& e) {
        return e.type == type && e.text.find(piece) != std::string::npos;
    }));
}

}  // namespace

// The module checks have the form `a == b and x`, which yields x only when the comparison holds,
// so one Eval covers both the loaded-module entry and a working call.
TEST_F(LuaHostFixture, BringUpOpensNativeModulesAndRegistersOnce) {
    EXPECT_FALSE(LuaManager::IsValid());
    Start();
    EXPECT_TRUE(LuaManager::IsValid());
    EXPECT_EQ(lua_gettop(L()), 0);
    // Stored as loaded modules, so the first chunk finds them without a file lookup.
    EXPECT_EQ(Eval("package.loaded['cjson'] == require('cjson') and require('cjson').encode({1})"), "[1]");
    EXPECT_EQ(
        Eval("package.loaded['cjson.safe'] == require('cjson.safe') and require('cjson.safe').decode('{')"),
        "nil");
    EXPECT_EQ(Eval("type(lpeg.match) .. type(struct.pack) .. type(pb.encode)"), "functionfunctionfunction");
    EXPECT_EQ(Eval("type(LuaManager) .. type(WaitForSignal) .. type(QuickLZ.decompress)"),
              "tabletablefunction");
    EXPECT_EQ(Eval("QuickLZ.decompress(QuickLZ.compress(string.rep('ab', 50), 3)) == string.rep('ab', 50)"),
              "true");
}

// The refused calls come first, because the null check after them only means something while no
// accepted call has filled the table.
TEST_F(LuaHostFixture, SetMotionBaseTakesExactlySixCheckedArguments) {
    Start();
    const struct {
        const char* call;
        const char* error;
    } misuse[] = {
        {"SetMotionBase(1, 2, 0.5, 0.5, 0)",
         "wrong number of arguments to 'SetMotionBase' (6 expected, got 5)"},
        {"SetMotionBase(1, 2, 0.5, 0.5, 0, true, 7)",
         "wrong number of arguments to 'SetMotionBase' (6 expected, got 7)"},
        {"SetMotionBase(1, 2, 0.5, 0.5, 0, 1)",
         "bad argument #6 to 'SetMotionBase' (boolean expected, got number)"},
        {"SetMotionBase({}, 2, 0.5, 0.5, 0, true)",
         "bad argument #1 to 'SetMotionBase' (number expected, got table)"},
        {"SetMotionBase(1, 2, 'soon', 0.5, 0, true)",
         "bad argument #3 to 'SetMotionBase' (number expected, got string)"},
    };
    for (const auto& m : misuse) EXPECT_THAT(ErrorOf(m.call), HasSubstr(m.error)) << m.call;
    EXPECT_EQ(MotionHash::DefaultMotionMap(), nullptr) << "a refused call built or changed the table";

    // Fractions in the integer positions are cut off: 1.9 becomes key 1, 5.7 priority 5 and 2.9
    // replay group 2, while 0.25 and 0.75 stay floats. The select('#') of 0 shows that the
    // function returns nothing at all, not even nil.
    EXPECT_EQ(Eval("select('#', SetMotionBase(1.9, 5.7, 0.25, 0.75, 2.9, false))"), "0");
    // Cutting goes toward zero, not down, so -1.9 is stored under -1; rounding down would have put
    // it under -2.
    Run("SetMotionBase(-1.9, 1, 0, 0, 0, true)");
    const MotionBase one = MotionHash::GetMotionBase(1);
    EXPECT_EQ(one.priority, 5);
    EXPECT_FLOAT_EQ(one.exitTime, 0.25f);
    EXPECT_FLOAT_EQ(one.faceExitTime, 0.75f);
    EXPECT_EQ(one.rePlayGroup, 2);
    EXPECT_FALSE(one.fallbackIdle);
    EXPECT_EQ(MotionHash::Priority(-1), 1);
    EXPECT_TRUE(MotionHash::FallbackIdle(-1));
    EXPECT_EQ(MotionHash::Priority(MotionHash::Die), 9) << "the default rows are there beside the new ones";
}

TEST_F(LuaHostFixture, QuitTakesNoArguments) {
    Start();
    EXPECT_THAT(ErrorOf("Quit(1)"), HasSubstr("wrong number of arguments to 'Quit' (0 expected, got 1)"));
    EXPECT_FALSE(KestroEngine::Application::quitRequested());
    Run("Quit()");
    EXPECT_TRUE(KestroEngine::Application::quitRequested());
}

TEST_F(LuaHostFixture, DoStringReturnsResultsAndRaisesErrorsWithTraceback) {
    Start();
    // A nil in the middle keeps its place, so four returned values give four results and the table
    // is still at index 3.
    const auto results = host->DoString("return 1, 'two', nil, {}", "results");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].Get<int>(), 1);
    EXPECT_EQ(results[1].Get<std::string>(), "two");
    EXPECT_TRUE(results[2].empty());
    EXPECT_EQ(results[3].type(), LUA_TTABLE);
    EXPECT_TRUE(host->DoString("local x = 1", "nothing").empty());

    try {
        host->DoString("return +", "broken");
        ADD_FAILURE() << "a compile error passed";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_THAT(e.message(), StartsWith("broken:1:"));
    }
    try {
        host->DoString("local function inner() error('deep failure') end\ninner()", "failing");
        ADD_FAILURE() << "a run error passed";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_EQ(e.message(), "failing:1: deep failure");
        EXPECT_THAT(e.traceback(), StartsWith("stack traceback:"));
        EXPECT_THAT(e.traceback(), HasSubstr("failing:2:"));
    }
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaHostFixture, CallAndCallArgsOnlyLogAMissingFunction) {
    Start();
    Run("calls = 0 function bump() calls = calls + 1 end "
        "ns = {pair = function(a, b) return a + b, a * b end} "
        "function boom() error('called and failed') end");
    host->Call("bump");
    EXPECT_EQ(Eval("calls"), "1");

    const auto args = host->DoString("return 2, 5", "args");
    // The dotted name is resolved through the table ns, and both return values come back in order:
    // 2 + 5 = 7, then 2 * 5 = 10.
    const auto results = host->CallArgs("ns.pair", args);
    ASSERT_TRUE(results.has_value());
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ((*results)[0].Get<int>(), 7);
    EXPECT_EQ((*results)[1].Get<int>(), 10);

    host->Call("nowhere");
    EXPECT_FALSE(host->CallArgs("ns.missing", args).has_value());
    EXPECT_TRUE(log->Has("Lua function nowhere not exists", LogType::Warning));
    EXPECT_TRUE(log->Has("Lua function ns.missing not exists", LogType::Warning));
    // The function exists this time, so its error goes to the caller as an exception instead of
    // becoming a warning.
    EXPECT_THROW(host->Call("boom"), KestroLua::LuaError);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaHostFixture, ScriptsReachTheHostMembers) {
    Start();
    EXPECT_EQ(Eval("LuaManager.instance:DoString('return 6 * 7', 'inner')[1]"), "42");
    EXPECT_EQ(Eval("LuaManager.instance:CallArgs('math.max', {3, 9})[1]"), "9");
    EXPECT_EQ(Eval("LuaManager.instance:CallArgs('missing.fn', {})"), "nil");
    EXPECT_EQ(Eval("LuaManager.instance == LuaManager.instance"), "true");
    EXPECT_THAT(ErrorOf("LuaManager.instance:DoString('error(\"inner failure\")', 'inner')"),
                HasSubstr("inner:1: inner failure"));
    EXPECT_THAT(ErrorOf("LuaManager.instance:DoFile('no/such/file.lua')"), HasSubstr("no/such/file"));
    EXPECT_THAT(Eval("LuaManager.instance:Dump()"), HasSubstr("BackMap Object Count: 1"));
    Run("LuaManager.instance:Clear() LuaManager.instance:GC(false) LuaManager.instance:Call('print')");
    EXPECT_EQ(Eval("LuaManager.instance.enabled and LuaManager.instance.sceneObject.name"), "Main")
        << "a script component to scripts";
}

// First the host is destroyed from a chunk run by C++, then from an UpdateBeat listener during a
// frame. Lua code is still running in both cases, so closing the state at once would pull it from
// under the chunk.
TEST_F(LuaHostFixture, AScriptDestroyingTheHostMidCallLeavesTheStateUntilTheCallReturns) {
    Start();
    Run("KestroEngine.Object.DestroyImmediate(LuaManager.instance) after = 'the chunk went on'");
    EXPECT_FALSE(LuaManager::IsValid());
    // The script ended the host, so the fixture's handle is cleared by hand before anything else
    // uses it. The step then has to run with no host present.
    host = nullptr;
    harness->Step();

    Start();
    Run("UpdateBeat:Add(function() KestroEngine.Object.DestroyImmediate(LuaManager.instance) end)");
    harness->Step();
    EXPECT_FALSE(LuaManager::IsValid());
    host = nullptr;
    harness->Step(2);
}

TEST_F(LuaHostFixture, FramePumpsDriveBeatsCoroutinesAndCollection) {
    Start();
    Run(R"(
      updates, lates, fixeds, trail = 0, 0, 0, {}
      UpdateBeat:Add(function(dt, unscaled) updates = updates + 1 end)
      LateUpdateBeat:Add(function() lates = lates + 1 end)
      FixedUpdateBeat:Add(function(dt) fixeds = fixeds + 1 end)
      coroutine.start(function()
        trail[#trail + 1] = 'started'
        coroutine.wait(0.05)
        trail[#trail + 1] = 'waited'
        coroutine.step(2)
        trail[#trail + 1] = 'stepped'
      end)
    )");
    EXPECT_EQ(Eval("table.concat(trail, ',')"), "started");
    harness->Step();
    EXPECT_EQ(Eval("updates .. ',' .. lates"), "1,1");
    // The first frame adds 0 s, the second 1/30 s, and the third brings the total to about 0.067
    // s, the first value past 0.05. The update counter therefore reads 3 when the coroutine goes
    // on.
    ASSERT_TRUE(harness->StepUntil([&] { return Eval("trail[2]") == "waited"; }, 10));
    const std::string framesAtWait = Eval("updates");
    EXPECT_EQ(std::stoi(framesAtWait), 3)
        << "0.05 s of game time at 1/30 s a frame, the first frame being 0 s";
    // step(2) waits for two whole frames, so after one more frame the third entry is still missing
    // and the next frame adds it.
    harness->Step();
    EXPECT_EQ(Eval("trail[3]"), "nil");
    harness->Step();
    EXPECT_EQ(Eval("trail[3]"), "stepped");
    EXPECT_GT(std::stoi(Eval("fixeds")), 0);

    { auto dropped = host->DoString("return {}", "dropped"); }
    // Dropping the result on the C++ side only queues its Lua reference, and the next frame
    // releases it. The braces around the DoString end the result's life before this check.
    EXPECT_GT(host->luaState()->stats().pendingRefs, 0u);
    harness->Step();
    EXPECT_EQ(host->luaState()->stats().pendingRefs, 0u) << "the frame's collection step released it";
    EXPECT_EQ(lua_gettop(L()), 0);
}

// The first frame runs clean and the second has the listener failing, so a counter that kept going
// reads 2. The failing listener is registered ahead of the counting one.
TEST_F(LuaHostFixture, AFailingUpdateListenerIsLoggedAndTheFrameGoesOn) {
    Start();
    Run(R"(
      after, lates, resumed = 0, 0, 0
      UpdateBeat:Add(function() if failing then error('update exploded') end end)
      UpdateBeat:Add(function() after = after + 1 end)
      LateUpdateBeat:Add(function() lates = lates + 1 end)
      coroutine.start(function() while true do coroutine.step() resumed = resumed + 1 end end)
    )");
    harness->Step();
    Run("failing = true");
    { auto dropped = host->DoString("return {}", "dropped"); }
    // Taken as a baseline before the failing frame: that frame skips collection, so the number
    // must not move, and the next clean frame brings it to 0.
    const size_t pending = host->luaState()->stats().pendingRefs;
    harness->Step();
    EXPECT_EQ(host->luaState()->stats().pendingRefs, pending) << "no collection in the failing frame";
    EXPECT_EQ(Eval("after .. ',' .. lates .. ',' .. resumed"), "2,2,2")
        << "the other listener, the late update and the coroutines still ran";
    ASSERT_EQ(CountContaining(*log, "update exploded", LogType::Exception), 1u);
    EXPECT_EQ(CountContaining(*log, "stack traceback:", LogType::Exception), 1u);
    EXPECT_EQ(lua_gettop(L()), 0);

    Run("failing = false");
    harness->Step();
    EXPECT_EQ(host->luaState()->stats().pendingRefs, 0u);
    EXPECT_EQ(Eval("after"), "3");
    EXPECT_EQ(CountContaining(*log, "update exploded", LogType::Exception), 1u);
}

TEST_F(LuaHostFixture, PauseAndResumeCallTheLuaGlobals) {
    Start();
    Run("events = '' function OnApplicationActive() events = events .. 'active;' end");
    // OnApplicationPause is not defined yet, so pausing only warns and leaves events empty. A
    // definition made later in the test is picked up by the next pause.
    harness->engine().SetPaused(true);
    EXPECT_TRUE(log->Has("Lua function OnApplicationPause not exists", LogType::Warning));
    EXPECT_EQ(Eval("events"), "");
    harness->engine().SetPaused(false);
    EXPECT_EQ(Eval("events"), "active;");
    Run("function OnApplicationPause() events = events .. 'pause;' end");
    harness->engine().SetPaused(true);
    EXPECT_EQ(Eval("events"), "active;pause;");
}

TEST_F(LuaHostFixture, TheInputScriptAndTheStopAndContinueSignalsPauseAndResume) {
    Start();
    Run("events = '' function OnApplicationPause() events = events .. 'pause;' end "
        "function OnApplicationActive() events = events .. 'active;' end");
    // The second pause arrives while the engine is already paused and is not reported, so three
    // pause and resume commands give just two events.
    EXPECT_EQ(KestroTest::RunInputScript(*harness, "pause\nwait 0.2\npause\nresume"), "");
    EXPECT_EQ(Eval("events"), "pause;active;");

    // Must exist before a signal is raised, because the default action of SIGTSTP would stop the
    // test process itself.
    PauseSignals signals(harness->engine());
    // The rows run in order on one engine, each starting from the pause state the row before it
    // left. Row two raises SIGTSTP while paused, so nothing is heard; row five raises SIGCONT
    // while running, so only the pause that follows it is heard.
    const struct {
        std::vector<int> raised;
        const char* heard;
        bool paused;
    } cases[] = {
        {{SIGTSTP}, "pause;", true},
        {{SIGTSTP}, "", true},
        {{SIGCONT}, "active;", false},
        {{SIGTSTP, SIGCONT}, "pause;active;", false},  // away and back between two frames
        {{SIGCONT, SIGTSTP}, "pause;", true},
        {{SIGCONT}, "active;", false},
    };
    for (const auto& c : cases) {
        Run("events = ''");
        for (int signal : c.raised) std::raise(signal);
        EXPECT_EQ(Eval("events"), "") << "heard at the next frame, not in the handler";
        harness->Step();
        EXPECT_EQ(Eval("events"), c.heard);
        EXPECT_EQ(harness->engine().paused(), c.paused);
    }
}

TEST_F(LuaHostFixture, LogErrorTraceAddsTheLuaTraceOnlyWhileTheHostIsValid) {
    LuaManager::LogErrorTrace("early");
    EXPECT_TRUE(log->Has("early", LogType::Error));
    Start();
    LuaManager::LogErrorTrace("word");
    ASSERT_FALSE(log->entries.empty());
    EXPECT_THAT(log->entries.back().text, StartsWith("word\nstack traceback:"));
    EXPECT_EQ(lua_gettop(L()), 0);
    StopHost();
    EXPECT_FALSE(LuaManager::IsValid());
    LuaManager::LogErrorTrace("late");
    EXPECT_TRUE(log->Has("late", LogType::Error));
}

TEST_F(LuaHostFixture, GCSweepsDestroyedObjectsAndDumpCountsWhatLuaHolds) {
    Start();
    const std::string empty = host->Dump();
    EXPECT_THAT(empty, HasSubstr("\n BackMap Object Count: 0\n"));
    EXPECT_THAT(empty, testing::EndsWith("\n Null Object Count: 0")) << "no class lines";

    // Automatic collection is switched off so that the counts change only through the explicit
    // steps below.
    Run("collectgarbage('stop')");
    auto doomed = KestroEngine::SceneObject::Create("Doomed");
    KestroLua::Push(L(), doomed.get());
    lua_setglobal(L(), "doomed");
    KestroLua::Push(L(), KestroEngine::MakeRef<WaitForSignal>());
    lua_setglobal(L(), "signal");
    const std::string held = host->Dump();
    EXPECT_THAT(held, HasSubstr("BackMap Object Count: 2"));
    EXPECT_THAT(held, HasSubstr("Kestro Object Count: 1"));
    EXPECT_THAT(held, HasSubstr("\n WaitForSignal Count: 1"));

    KestroEngine::DestroyImmediate(doomed.get());
    Run("signal = nil");
    // GC(false) drops the entry whose engine object was destroyed, so doomed goes and the
    // unreachable signal stays: 2 becomes 1. GC(true) also collects in Lua, which frees the signal
    // and leaves 0.
    host->GC(false);
    EXPECT_THAT(host->Dump(), HasSubstr("BackMap Object Count: 1")) << "swept, and nothing collected";
    EXPECT_EQ(Eval("IsNull(doomed)"), "true");
    host->GC(true);
    EXPECT_THAT(host->Dump(), HasSubstr("BackMap Object Count: 0"));
}

TEST_F(LuaHostFixture, DebuggerSwitchWithoutItsFolderOnlyWarns) {
    struct Restore {
        // The switch is static, so a destructor resets it even when the test is left early;
        // otherwise later tests would start with the debugger on.
        ~Restore() { LuaConst::openZbsDebugger = false; }
    } restore;
    LuaConst::openZbsDebugger = true;
    Start();
    EXPECT_TRUE(log->Has("ZeroBraneStudio not install or LuaConst.zbsDir not right", LogType::Warning));
    EXPECT_EQ(Eval("DebugServerIp"), "nil");
    StopHost();

    std::filesystem::create_directories(LuaConst::zbsDir());
    Start();
    EXPECT_EQ(Eval("DebugServerIp"), "localhost");
}
