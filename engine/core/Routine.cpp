/*
 * Runs coroutines as cooperative tasks. Start takes the coroutine frame from a Routine, ties it to
 * a RoutineState and resumes it at once. Each co_await goes through an await_transform overload,
 * which records in that state what to wait for. Resume later tests the recorded wait with Ready
 * and continues the coroutine through Advance. Endings go through Finish, which defers destroying
 * a frame that is still executing.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace KestroEngine {

namespace {
TimeState& now() {
    return Engine::current().time();
}
}  // namespace

RoutineState::~RoutineState() {
    // Finish empties the handle after destroying the frame, so this frees only a frame that was
    // never finished.
    if (m_handle) m_handle.destroy();
}

Routine::~Routine() {
    // Start empties the handle through release(), leaving this to clean up a routine that was
    // never started.
    if (m_handle) m_handle.destroy();
}

RoutinePromise::Suspend RoutinePromise::await_transform(NextFrame) {
    state->m_wait = RoutineState::Wait::Frame;
    // Ready needs a strictly greater frame count: a wait begun in frame 10 ends in frame 11 at the
    // earliest.
    state->m_frame = now().frameCount;
    return {false};
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSeconds wait) {
    state->m_wait = RoutineState::Wait::GameTime;
    // Stores a deadline, not a countdown: at time 2.0 a wait of 0.5 seconds gives 2.5.
    state->m_until = now().time + wait.seconds;
    return {false};
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSecondsRealtime wait) {
    state->m_wait = RoutineState::Wait::RealTime;
    state->m_until = Engine::current().clock().Now() - now().realStart + wait.seconds;
    return {false};
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitUntil wait) {
    return WaitFor(std::move(wait.condition));
}

RoutinePromise::Suspend RoutinePromise::await_transform(Routine&& child) {
    // The child runs to its first wait inside Start. If it ends there, the parent continues
    // without suspending. A child that throws also counts as done, so its exception is logged but
    // doesn't reach the parent.
    Ref<RoutineState> started = Engine::current().routines().Start(state->m_owner.get(), std::move(child));
    return WaitFor([started] { return started->isDone(); });
}

RoutinePromise::Suspend RoutinePromise::WaitFor(std::function<bool()> condition) {
    // A condition that already holds costs no frame, because ready = true skips the suspension.
    if (condition()) return {true};
    state->m_wait = RoutineState::Wait::Condition;
    state->m_condition = std::move(condition);
    return {false};
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

Ref<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
    Ref<RoutineState> state = MakeRef<RoutineState>();
    auto handle = routine.release();
    // Must be set before Advance, since the first co_await writes through this pointer.
    handle.promise().state = state.get();
    state->m_handle = handle;
    state->m_owner = Ref<Component>(owner);
    m_states.push_back(state);
    Advance(*state);
    return state;
}

void RoutineScheduler::Advance(RoutineState& state) {
    // Cleared before resuming because the coroutine sets its next wait during resume().
    state.m_wait = RoutineState::Wait::None;
    state.m_condition = nullptr;
    state.m_running = true;
    state.m_handle.resume();
    state.m_running = false;
    bool failed = static_cast<bool>(state.m_exception);
    if (failed) {
        try {
            std::rethrow_exception(state.m_exception);
        } catch (const std::exception& e) {
            std::string where = state.m_owner.holds() ? state.m_owner->Path() : std::string("engine");
            Log::Exception("Exception in routine of " + where + ": ", e);
        } catch (...) {
            Log::Exception("Unknown exception in routine");
        }
        state.m_exception = nullptr;
    }
    // After an exception, or a stop requested from inside the routine, m_running is already false,
    // so Finish can now destroy the frame.
    if (failed || state.m_stopRequested || state.m_handle.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.m_done = true;
    state.m_condition = nullptr;
    if (state.m_running) {
        state.m_stopRequested = true;  // destroyed once its resume returns
        return;
    }
    if (state.m_handle) {
        state.m_handle.destroy();
        state.m_handle = {};
    }
    state.m_owner = nullptr;
}

bool RoutineScheduler::Ready(const RoutineState& state, const TimeState& time) const {
    switch (state.m_wait) {
        case RoutineState::Wait::None:
            return true;
        case RoutineState::Wait::Frame:
            return time.frameCount > state.m_frame;
        case RoutineState::Wait::GameTime:
            // The small tolerance keeps rounding in the summed times from delaying a wait by
            // another frame.
            return time.time >= state.m_until - 1e-9;
        case RoutineState::Wait::RealTime:
            return Engine::current().clock().Now() - time.realStart >= state.m_until - 1e-9;
        case RoutineState::Wait::Condition:
            return state.m_condition && state.m_condition();
    }
    return true;
}

void RoutineScheduler::Resume(const TimeState& time) {
    // Routines started during this pass land beyond count; Start has already run them to their
    // first wait. The second bound covers StopAll shrinking the list.
    const size_t count = m_states.size();
    for (size_t i = 0; i < count && i < m_states.size(); ++i) {
        Ref<RoutineState> state = m_states[i];
        if (state->m_done) continue;
        if (state->m_owner.holds()) {
            Component* owner = state->m_owner.get();
            // Routines live while their object is active; they end with it.
            if (owner->IsDestroyed() || !owner->sceneObject() || !owner->sceneObject()->activeInHierarchy()) {
                Finish(*state);
                continue;
            }
        }
        bool ready = false;
        try {
            ready = Ready(*state, time);
        } catch (const std::exception& e) {
            Log::Exception("Exception in routine wait condition: ", e);
            Finish(*state);
            continue;
        }
        if (ready) Advance(*state);
    }
    std::erase_if(m_states, [](const Ref<RoutineState>& s) {
        if (!s->m_done) return false;
        if (s->m_handle && !s->m_running) {
            s->m_handle.destroy();
            s->m_handle = {};
        }
        return true;
    });
}

void RoutineScheduler::Stop(RoutineState& state) {
    Finish(state);
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    // Entries are only marked done here and removed by the next Resume, so indices stay valid if a
    // routine calls this.
    for (auto& s : m_states)
        if (s->m_owner.get() == &owner) Finish(*s);
}

void RoutineScheduler::StopAll() {
    for (auto& s : m_states) Finish(*s);
    std::erase_if(m_states, [](const Ref<RoutineState>& s) { return !s->m_running; });
}

}  // namespace KestroEngine
