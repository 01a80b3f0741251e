#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace KestroEngine {

// A pollable piece of long work (pack loads, asset loads, web requests, scene loads). Finishes on the
// main thread; routines await it through isDone().
class AsyncOperation : public Object {
public:
    bool isDone() const noexcept { return m_done; }
    float progress() const noexcept { return m_done ? 1.0f : m_progress; }
    int priority() const noexcept { return m_priority; }
    void setPriority(int priority) noexcept { m_priority = priority; }
    // Empty when the operation succeeded or is still running.
    const std::string& error() const noexcept { return m_error; }

    // Called once on completion; a handler added after completion runs at once.
    void OnCompleted(std::function<void(AsyncOperation&)> handler) {
        if (m_done) {
            handler(*this);
            return;
        }
        m_completed.push_back(std::move(handler));
    }

    std::string_view typeName() const noexcept override { return "AsyncOperation"; }

protected:
    void SetProgress(float progress) noexcept { m_progress = progress; }
    void Complete(std::string error = {}) {
        if (m_done) return;
        m_error = std::move(error);
        m_progress = 1.0f;
        m_done = true;
        auto handlers = std::move(m_completed);
        for (auto& handler : handlers) handler(*this);
    }

private:
    bool m_done = false;
    float m_progress = 0.0f;
    int m_priority = 0;
    std::string m_error;
    std::vector<std::function<void(AsyncOperation&)>> m_completed;
};

}  // namespace KestroEngine
