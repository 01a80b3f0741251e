#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace KestroEngine {

// The small thread pool that opens packs and reads assets off the main thread. Tasks post their results
// to the main-thread queue themselves. The destructor stops taking work, drops what has not started and
// joins every thread.
class ResourcePackLoader {
public:
    explicit ResourcePackLoader(size_t threadCount = 2);
    ResourcePackLoader(const ResourcePackLoader&) = delete;
    ResourcePackLoader& operator=(const ResourcePackLoader&) = delete;
    ~ResourcePackLoader();

    // False once the pool is stopping; the task is then dropped.
    bool Submit(std::function<void()> task);
    // Stops taking work, drops what has not started and joins every thread; the destructor does the same.
    void Shutdown();
    size_t threadCount() const noexcept { return m_threads.size(); }

    // The pool the resource packs use, made on first use and joined at exit.
    static ResourcePackLoader& Shared();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace KestroEngine
