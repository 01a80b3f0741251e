/*
 * Runs submitted closures on a fixed set of threads, starting them in the order they arrive.
 * Submit and Run meet at one deque guarded by m_mutex, and m_wake signals new work or the stop
 * flag. Nothing clears that flag, so a pool that has been shut down stays down.
 */
#include "engine/assets/ResourcePackLoader.h"

#include <exception>

#include "engine/assets/AssetTypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace KestroEngine {

ResourcePackLoader::ResourcePackLoader(size_t threadCount) {
    // What running tasks use must outlive the pool, which joins them at exit: the main queue they post
    // to, the asset types they decode with and the log. Statics made first go last.
    MainThreadQueue::Main();
    AssetTypeRegistry::Find({});
    Log::Unsubscribe(0);
    if (threadCount == 0) threadCount = 1;
    m_threads.reserve(threadCount);
    for (size_t i = 0; i < threadCount; ++i) m_threads.emplace_back([this] { Run(); });
}

ResourcePackLoader::~ResourcePackLoader() {
    Shutdown();
}

void ResourcePackLoader::Shutdown() {
    // The unstarted tasks are destroyed with this local, after the lock is released and the
    // threads are joined, so destructors of what they captured do not run under m_mutex.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_tasks);
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        if (thread.joinable()) thread.join();
}

bool ResourcePackLoader::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return false;
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
    return true;
}

ResourcePackLoader& ResourcePackLoader::Shared() {
    static ResourcePackLoader loader(2);
    return loader;
}

void ResourcePackLoader::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            // The wait ends with an empty queue only when stopping, so this is the thread's one
            // way out.
            if (m_tasks.empty()) return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // An exception leaving a thread's function would end the process through std::terminate.
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("Resource pack loader task failed: ") + e.what());
        } catch (...) {
            Log::Error("Resource pack loader task failed");
        }
    }
}

}  // namespace KestroEngine
