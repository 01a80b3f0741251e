/*
 * Checks an object that routines and Lua scripts wait on until it is marked done. MoveNext returns
 * true while the wait goes on, and setting the done flag turns it to false. The tests cover a
 * plain signal, the shared finished one that ignores writes, the view of both from Lua, and a C++
 * routine held up by a signal that Lua finishes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "script/WaitForSignal.h"
#include "tests/script/LuaHostFixture.h"

using KestroEngine::Ref;
using ScriptTest::LuaHostFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The trail shows how far the routine got, with one entry before the wait and one after it.
class SignalWaiter : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(SignalWaiter)

public:
    KestroEngine::Routine WaitOn(Ref<WaitForSignal> signal) {
        trail.push_back("waiting");
        co_await signal;
        trail.push_back("resumed");
    }
    std::vector<std::string> trail;
};

}  // namespace

KESTRO_DEFINE_TYPE(SignalWaiter, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

TEST(WaitForSignal, RunsUntilMarkedDoneAndResetChangesNothing) {
    WaitForSignal signal;
    EXPECT_TRUE(signal.MoveNext());
    EXPECT_TRUE(signal.MoveNext());
    EXPECT_FALSE(signal.Current().holds());
    EXPECT_FALSE(signal.error().has_value());
    signal.setIsDone(true);
    EXPECT_FALSE(signal.MoveNext());
    // Reset leaves the done flag alone, so a finished signal stays finished until isDone is
    // written.
    signal.Reset();
    EXPECT_FALSE(signal.MoveNext());
    signal.setIsDone(false);  // a producer re-arming its own signal
    EXPECT_TRUE(signal.MoveNext());
}

TEST(WaitForSignal, SharedDoneIsFinishedAndIgnoresWrites) {
    const Ref<WaitForSignal>& done = WaitForSignal::done();
    ASSERT_TRUE(done);
    EXPECT_EQ(done.get(), WaitForSignal::done().get());
    EXPECT_FALSE(done->MoveNext());
    // Callers share this one instance, so a write that stuck would leave later waiters hanging or
    // show them a foreign error.
    done->setIsDone(false);
    done->setError("taken over");
    done->setCurrent(KestroEngine::MakeRef<WaitForSignal>());
    EXPECT_TRUE(done->isDone());
    EXPECT_FALSE(done->error().has_value());
    EXPECT_FALSE(done->Current().holds());
}

TEST_F(LuaHostFixture, ScriptsMakeReadAndFinishSignals) {
    Start();
    Run("made = WaitForSignal.New()");
    EXPECT_EQ(Eval("made.isDone"), "false");
    EXPECT_EQ(Eval("made:MoveNext()"), "true");
    EXPECT_EQ(Eval("made.error"), "nil");
    EXPECT_EQ(Eval("made.Current"), "nil");
    EXPECT_EQ(Eval("made"), "WaitForSignal");
    EXPECT_THAT(ErrorOf("WaitForSignal.New(1)"),
                HasSubstr("invalid arguments to ctor method: WaitForSignal.New"));
    // Reset comes last in the chunk, so the reads below also show that it keeps error and Current.
    Run("made.error = 'timed out' made.Current = WaitForSignal.done made.isDone = true made:Reset()");
    EXPECT_EQ(Eval("made:MoveNext()"), "false");
    EXPECT_EQ(Eval("made.error"), "timed out");
    EXPECT_EQ(Eval("made.Current == WaitForSignal.done"), "true");

    EXPECT_EQ(Eval("WaitForSignal.done.isDone"), "true");
    // Writes to the shared signal's fields are dropped without an error, while replacing the done
    // field itself raises one.
    Run("WaitForSignal.done.isDone = false WaitForSignal.done.error = 'x'");
    EXPECT_EQ(Eval("WaitForSignal.done:MoveNext()"), "false");
    EXPECT_EQ(Eval("WaitForSignal.done.error"), "nil");
    EXPECT_THAT(ErrorOf("WaitForSignal.done = WaitForSignal.New()"), HasSubstr("done"));
    // A script can destroy the shared signal, and the next read then has to give a live one.
    Run("KestroEngine.Object.DestroyImmediate(WaitForSignal.done)");
    EXPECT_EQ(Eval("WaitForSignal.done and WaitForSignal.done.isDone"), "true")
        << "a destroyed done is made anew";
}

TEST_F(LuaHostFixture, RoutinesAwaitSignalsFinishedFromLua) {
    Start();
    auto object = KestroEngine::SceneObject::Create("Waiter");
    auto* waiter = object->AddComponent<SignalWaiter>();
    auto signal = KestroEngine::MakeRef<WaitForSignal>();
    waiter->StartRoutine(waiter->WaitOn(signal));
    // Three steps without progress show that the routine is held by the signal and not just by one
    // frame.
    harness->Step(3);
    EXPECT_THAT(waiter->trail, ElementsAre("waiting"));

    KestroLua::Push(L(), signal);
    lua_setglobal(L(), "signal");
    Run("signal.isDone = true");
    harness->Step();
    EXPECT_THAT(waiter->trail, ElementsAre("waiting", "resumed"));

    waiter->trail.clear();
    // No step follows, because with a finished signal both entries are there when StartRoutine
    // returns.
    waiter->StartRoutine(waiter->WaitOn(WaitForSignal::done()));
    EXPECT_THAT(waiter->trail, ElementsAre("waiting", "resumed")) << "nothing to wait for";
}
