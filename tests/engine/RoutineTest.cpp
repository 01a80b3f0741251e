/*
 * Tests coroutine routines that run on a component and are resumed by the engine's frames. The
 * harness advances frames by hand, so each expectation can be tied to an exact number of Step
 * calls. A routine runs up to its first wait inside StartRoutine; after that its progress depends
 * on what it awaits, on its owner and on exceptions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

class Host : public ScriptComponent {};

// Makes Complete callable from a test, which can then decide in which frame the awaited operation
// ends.
class Signal : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

struct RoutineTest : ::testing::Test {
    KestroTest::EngineHarness harness{0.1};
    Ref<SceneObject> object = SceneObject::Create("host");
    Host* host = object->AddComponent<Host>();
    std::vector<std::string> log;
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    // State is passed as parameters, not captured. A coroutine keeps its parameters in its own
    // frame, but captures live in the lambda object, here a temporary that is gone after this
    // statement while the routine still runs.
    host->StartRoutine([](std::vector<std::string>& log) -> Routine {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame1");
        co_await NextFrame{};
        log.push_back("frame2");
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    harness.Step();
    EXPECT_EQ(log.size(), 2u);
    harness.Step();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleRealSecondsDoNot) {
    // Scale 0 stops game time, so the first four steps can finish just the realtime wait.
    Time::setTimeScale(0.0f);
    bool game = false, real = false;
    host->StartRoutine([](bool& flag) -> Routine {
        co_await WaitForSeconds{0.25f};
        flag = true;
    }(game));
    host->StartRoutine([](bool& flag) -> Routine {
        co_await WaitForSecondsRealtime{0.25f};
        flag = true;
    }(real));
    harness.Step(4);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::setTimeScale(1.0f);
    // The game wait has gained nothing so far. Three steps of 0.1 now make 0.3, which is past its
    // 0.25.
    harness.Step(3);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, AwaitsPollablesAndOtherRoutines) {
    auto signal = MakeRef<Signal>();
    auto child = [](std::vector<std::string>& log) -> Routine {
        co_await NextFrame{};
        log.push_back("child done");
    };
    // The signal and the child lambda are taken by value, so the routine's frame keeps both alive
    // across its waits.
    auto routine = host->StartRoutine([](Ref<Signal> s, std::vector<std::string>& log, auto child) -> Routine {
        co_await s;
        log.push_back("signal");
        co_await child(log);
        log.push_back("after child");
        // Three entries are already in the log here, so the condition holds at once and "end"
        // follows in the same step as "after child".
        co_await WaitUntil{[&log] { return log.size() >= 3; }};
        log.push_back("end");
    }(signal, log, child));
    harness.Step(3);
    EXPECT_TRUE(log.empty());
    signal->Finish();
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"signal"}));
    // The child finishes in this step, but the parent goes on in the next one; that is why "after
    // child" is not in the log yet.
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"signal", "child done"}));
    harness.Step();
    EXPECT_EQ(log.back(), "end");
    EXPECT_TRUE(routine->isDone());
}

TEST_F(RoutineTest, StopsWithOwnerAndStopAll) {
    int ticks = 0;
    auto forever = [](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await NextFrame{};
        }
    };
    auto first = host->StartRoutine(forever(ticks));
    harness.Step(2);
    // One tick comes from StartRoutine itself and two from the steps.
    EXPECT_EQ(ticks, 3);
    host->StopAllRoutines();
    harness.Step(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(first->isDone());
    auto second = host->StartRoutine(forever(ticks));
    Destroy(object.get());  // at the end of the next frame, after its routines ran once more
    harness.Step(2);
    EXPECT_TRUE(second->isDone());
    // The second routine adds one tick at its start and one in the frame that ends with the
    // destruction: 3 + 1 + 1 = 5. The second step adds none.
    EXPECT_EQ(ticks, 5);
}

TEST_F(RoutineTest, StopFromInsideTheRoutineAndThrowingRoutine) {
    Log::SetEcho(false);
    std::vector<std::string> logged;
    int id = Log::Subscribe([&](const std::string& t, const std::string&, LogType) { logged.push_back(t); });
    auto self = host->StartRoutine([](Host* h) -> Routine {
        co_await NextFrame{};
        // Stopping does not unwind the running code. The routine carries on to its next wait and
        // is then never resumed.
        h->StopAllRoutines();
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after being stopped";
    }(host));
    // The thrower needs its own component, because StopAllRoutines on host would otherwise end it
    // too.
    auto* other = object->AddComponent<Host>();
    auto thrower = other->StartRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }());
    harness.Step(3);
    // The callback writes to a local vector by reference, so it has to be removed before the test
    // returns.
    Log::Unsubscribe(id);
    Log::SetEcho(true);
    EXPECT_TRUE(self->isDone());
    EXPECT_TRUE(thrower->isDone());
    ASSERT_FALSE(logged.empty());
    // The exception does not escape from Step; it ends the routine and turns up in the log.
    EXPECT_NE(logged[0].find("routine failed"), std::string::npos);
}
