/*
 * Formats log entries, echoes them to stderr and passes them to subscribers. The convenience
 * functions all end in `Write`, which copies the shared settings and subscriber list under the
 * registry's mutex and does the slow work after releasing it. Subscribers may therefore be called
 * from several threads at once.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace KestroEngine {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Subscriber>> subscribers;
    int nextId = 1;
    bool echo = true;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Set while this thread delivers an entry, so a subscriber that logs cannot recurse without end.
thread_local bool t_delivering = false;

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Exception(std::string_view text, std::string_view stack) {
    Write(LogType::Exception, text, stack);
}

void Log::Exception(std::string_view context, const std::exception& e) {
    // `TracedError` is unrelated to `std::exception`, so this casts sideways and succeeds only for
    // an object that derives from both.
    if (const auto* traced = dynamic_cast<const TracedError*>(&e))
        return Write(LogType::Exception, std::string(context) + std::string(traced->errorText()),
                     traced->stackTrace());
    Write(LogType::Exception, std::string(context) + e.what());
}

std::string_view Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Warning:
            return "warning";
        case LogType::Log:
            return "info";
        case LogType::Exception:
            return "exception";
    }
    return "info";
}

void Log::Write(LogType type, std::string_view text, std::string_view stack) {
    auto& r = registry();
    // Calling copies without the lock lets a subscriber subscribe or unsubscribe from its own
    // callback without deadlock. One removed by then may still get this entry.
    std::vector<Subscriber> targets;
    bool echo;
    {
        std::lock_guard lock(r.mutex);
        echo = r.echo;
        // An entry logged from inside a subscriber finds no targets but is still echoed. The flag
        // is per thread, so other threads keep delivering.
        if (!t_delivering) {
            targets.reserve(r.subscribers.size());
            for (auto& [id, s] : r.subscribers) targets.push_back(s);
        }
    }
    if (echo) {
        std::string line = "[" + std::string(TypeName(type)) + "] " + std::string(text) + "\n";
        if (!stack.empty()) line += std::string(stack) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (targets.empty()) return;
    t_delivering = true;
    std::string textCopy(text), stackCopy(stack);
    for (auto& target : targets) {
        try {
            target(textCopy, stackCopy, type);
        } catch (...) {
            // A failing subscriber must not take the logging thread down.
        }
    }
    t_delivering = false;
}

int Log::Subscribe(Subscriber subscriber) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    int id = r.nextId++;
    r.subscribers.emplace_back(id, std::move(subscriber));
    return id;
}

// An unknown id removes nothing; ids are not handed out twice, so a stale one cannot hit a later
// subscriber.
void Log::Unsubscribe(int id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.subscribers, [id](auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.echo = echo;
}

}  // namespace KestroEngine
