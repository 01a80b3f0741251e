/*
 * Shared helpers for tests that need raw bytes, that wait for asynchronous work, or that check
 * which errors were logged. Waiting is done by pumping the main-thread queue from the test's own
 * thread.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace KestroTest {

inline std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Drains the main-thread queue, as the frame loop would, until the operation is done or time runs out.
// `afterDrain` sees the operation after every drain.
inline bool DrainUntilDone(const KestroEngine::AsyncOperation& op,
                           const std::function<void()>& afterDrain = {},
                           std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    // The steady clock keeps the timeout right even if the system time is changed during a test.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!op.isDone()) {
        // The deadline is checked between drains, so a callback that blocks inside Drain is not
        // cut short. An operation that is already done returns true without any drain or
        // afterDrain call.
        if (std::chrono::steady_clock::now() > deadline) return false;
        KestroEngine::MainThreadQueue::Main().Drain();
        if (afterDrain) afterDrain();
        if (!op.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Error-level log entries written while it lives.
class ErrorLogCapture {
public:
    // The callback captures this, which is why copying is deleted and the destructor unsubscribes.
    ErrorLogCapture()
        : m_id(KestroEngine::Log::Subscribe(
              [this](const std::string& text, const std::string&, KestroEngine::LogType type) {
                  if (type != KestroEngine::LogType::Error) return;
                  // Entries may arrive from other threads while a test reads them, so both sides
                  // take the lock and errors() hands out a copy.
                  std::lock_guard lock(m_mutex);
                  m_errors.push_back(text);
              })) {}
    ~ErrorLogCapture() { KestroEngine::Log::Unsubscribe(m_id); }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::vector<std::string> errors() const {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_errors;
    // Declared last so that the mutex and the list are already constructed when subscribing starts
    // the callbacks.
    int m_id;
};

}  // namespace KestroTest
