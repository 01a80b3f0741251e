#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace KestroEngine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// An error that carries its own stack trace (a script error and its traceback); logged, the trace goes
// on the entry's stack line instead of into its text.
class TracedError {
public:
    virtual ~TracedError() = default;
    virtual std::string_view errorText() const noexcept = 0;
    virtual std::string_view stackTrace() const noexcept = 0;
};

// The engine log. Subscribers get each entry's text, stack and type on the thread that logged it.
class Log {
public:
    using Subscriber = std::function<void(const std::string& text, const std::string& stack, LogType type)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text, std::string_view stack = {});
    // A caught exception: context followed by its text, with its own stack trace when it has one.
    static void Exception(std::string_view context, const std::exception& e);
    static void Write(LogType type, std::string_view text, std::string_view stack = {});

    // Returns an id for Unsubscribe. A subscriber that logs does not reach itself again.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);

    // Echo to stderr (on by default; tests may silence it).
    static void SetEcho(bool echo);
    static std::string_view TypeName(LogType type);
};

}  // namespace KestroEngine
