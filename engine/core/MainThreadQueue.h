#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace KestroEngine {

// Work posted from any thread, run on the main thread when the engine drains the queue at the start of a
// frame. Loader and network threads hand their results over this way.
class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(work));
    }

    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void Drain() {
        {
            std::lock_guard lock(m_mutex);
            m_running.swap(m_pending);
        }
        for (auto& work : m_running) work();
        m_running.clear();
    }

    // Drops what is pending without running it, also what the dropped work posts as it goes. Used at
    // quit, once no worker posts any more.
    void Discard() {
        for (;;) {
            std::vector<std::function<void()>> dropped;
            {
                std::lock_guard lock(m_mutex);
                dropped.swap(m_pending);
            }
            if (dropped.empty()) return;
        }
    }

    bool empty() const {
        std::lock_guard lock(m_mutex);
        return m_pending.empty();
    }

    // The process-wide queue the engine drains each frame.
    static MainThreadQueue& Main() {
        static MainThreadQueue queue;
        return queue;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_running;
};

}  // namespace KestroEngine
