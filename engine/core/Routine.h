#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace KestroEngine {

class Component;
class RoutineScheduler;

// Awaitables of routines.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

// Anything with isDone(): awaitable signals, load operations, web requests, downloads, routines.
template <class T>
concept Pollable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

// The handle of a started routine; done when it returned, threw or was stopped.
class RoutineState final : public Object {
public:
    ~RoutineState() override;
    bool isDone() const noexcept { return m_done; }
    std::string_view typeName() const noexcept override { return "Routine"; }

private:
    friend class RoutineScheduler;
    friend struct RoutinePromise;

    enum class Wait { None, Frame, GameTime, RealTime, Condition };

    std::coroutine_handle<> m_handle;
    Ref<Component> m_owner;
    Wait m_wait = Wait::None;
    int64_t m_frame = 0;
    double m_until = 0.0;
    std::function<bool()> m_condition;
    std::exception_ptr m_exception;
    bool m_done = false;
    bool m_running = false;
    bool m_stopRequested = false;
};

struct RoutinePromise;

// The return type of a routine coroutine: `Routine Fade() { co_await NextFrame{}; }`.
class Routine {
public:
    using promise_type = RoutinePromise;
    explicit Routine(std::coroutine_handle<RoutinePromise> handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    std::coroutine_handle<RoutinePromise> release() noexcept { return std::exchange(m_handle, {}); }

private:
    std::coroutine_handle<RoutinePromise> m_handle;
};

struct RoutinePromise {
    RoutineState* state = nullptr;  // set when the scheduler starts the routine

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {
        if (state) state->m_exception = std::current_exception();
    }

    struct Suspend {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitForSeconds wait);
    Suspend await_transform(WaitForSecondsRealtime wait);
    Suspend await_transform(WaitUntil wait);
    // Starts the child routine on the same owner and waits for it.
    Suspend await_transform(Routine&& child);

    template <Pollable T>
    Suspend await_transform(const Ref<T>& target) {
        Ref<T> held = target;
        return WaitFor([held] { return !held.holds() || held->isDone(); });
    }
    template <Pollable T>
    Suspend await_transform(const std::shared_ptr<T>& target) {
        std::shared_ptr<T> held = target;
        return WaitFor([held] { return !held || held->isDone(); });
    }
    template <Pollable T>
    Suspend await_transform(T& target) {
        T* held = &target;
        return WaitFor([held] { return held->isDone(); });
    }
    template <Pollable T>
    Suspend await_transform(T* target) {
        return WaitFor([target] { return !target || target->isDone(); });
    }

private:
    Suspend WaitFor(std::function<bool()> condition);
};

// Runs routines after each frame's Update.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine at once up to its first wait. `owner` may be null for engine-owned routines.
    Ref<RoutineState> Start(Component* owner, Routine routine);
    void Resume(const TimeState& time);
    void Stop(RoutineState& state);
    void StopOwnedBy(const Component& owner);
    void StopAll();
    size_t runningCount() const noexcept { return m_states.size(); }

private:
    void Advance(RoutineState& state);
    bool Ready(const RoutineState& state, const TimeState& time) const;
    void Finish(RoutineState& state);

    std::vector<Ref<RoutineState>> m_states;
};

}  // namespace KestroEngine
