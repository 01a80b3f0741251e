#pragma once

#include <chrono>

namespace KestroEngine {

// Source of real time for the frame loop: the steady clock for runs, a manual clock for tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start, never going back.
    virtual double Now() const = 0;
    // Waits until Now() reaches `seconds`; a manual clock jumps there.
    virtual void SleepUntil(double seconds) = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }
    void SleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
public:
    double Now() const override { return m_now; }
    void SleepUntil(double seconds) override {
        if (seconds > m_now) m_now = seconds;
    }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0.0;
};

}  // namespace KestroEngine
