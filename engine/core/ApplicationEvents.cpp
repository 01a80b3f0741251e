/*
 * Routes engine log entries to the handlers registered on Application, and answers advertising
 * identifier requests with a fixed refusal. One log subscription serves the whole handler list:
 * Deliver runs on the logging thread, calls Raise directly if that is the main thread, and
 * otherwise posts the call to MainThreadQueue. The shared state sits behind one mutex, which is
 * released before a handler runs.
 */
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"

namespace KestroEngine {

namespace {

struct LogEvents {
    std::mutex mutex;
    std::vector<std::pair<int, Application::LogCallback>> handlers;
    int nextId = 1;
    // 0 stands for no log subscription.
    int subscription = 0;
    std::thread::id mainThread;
};

LogEvents& Events() {
    static LogEvents events;
    return events;
}

void Raise(const std::string& text, const std::string& stack, LogType type) {
    std::vector<std::pair<int, Application::LogCallback>> handlers;
    {
        std::lock_guard lock(Events().mutex);
        // Handlers run from a copy, so one may add or remove handlers without locking the mutex
        // twice. A handler removed during the pass still gets this entry.
        handlers = Events().handlers;
    }
    for (const auto& [id, handler] : handlers) {
        try {
            handler(text, stack, type);
        } catch (const std::exception& e) {
            // The log does not hand this entry back to the subscriber that wrote it.
            Log::Exception(std::string("logMessageReceived handler failed: ") + e.what());
        }
    }
}

void Deliver(const std::string& text, const std::string& stack, LogType type) {
    bool onMain = false;
    {
        std::lock_guard lock(Events().mutex);
        onMain = std::this_thread::get_id() == Events().mainThread;
    }
    // The posted call owns copies of the strings and reads the handler list only when the queue
    // runs it.
    if (onMain)
        Raise(text, stack, type);
    else
        MainThreadQueue::Main().Post([text, stack, type] { Raise(text, stack, type); });
}

}  // namespace

int Application::AddLogMessageReceived(LogCallback handler) {
    if (!handler) return 0;
    bool subscribe = false;
    int id = 0;
    {
        std::lock_guard lock(Events().mutex);
        LogEvents& events = Events();
        // Taken again whenever the list goes from empty to one handler.
        if (events.handlers.empty()) events.mainThread = std::this_thread::get_id();
        id = events.nextId++;
        events.handlers.emplace_back(id, std::move(handler));
        subscribe = events.subscription == 0;
    }
    // The log is never called into while the lock is held: an entry on another thread would wait on it.
    if (subscribe) {
        const int subscription = Log::Subscribe(&Deliver);
        std::lock_guard lock(Events().mutex);
        Events().subscription = subscription;
    }
    return id;
}

void Application::RemoveLogMessageReceived(int id) {
    int unsubscribe = 0;
    {
        std::lock_guard lock(Events().mutex);
        LogEvents& events = Events();
        std::erase_if(events.handlers, [id](const auto& h) { return h.first == id; });
        // The exchange under the lock hands the subscription to a single caller for unsubscribing.
        if (events.handlers.empty()) unsubscribe = std::exchange(events.subscription, 0);
    }
    if (unsubscribe) Log::Unsubscribe(unsubscribe);
}

bool Application::RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback callback) {
    if (!callback) return false;
    MainThreadQueue::Main().Post([callback = std::move(callback)] {
        callback("", false, "Advertising identifier is not supported on this platform");
    });
    return true;
}

}  // namespace KestroEngine
