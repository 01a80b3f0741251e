#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tools/CalendarTime.h"

namespace KestroEngine {
class Object;
}

// Crash reporting, started at boot, and file logging, turned on by scripts: every engine log entry at
// or above a chosen severity (and every exception) is appended with its stack trace to
// <persistent data>/Logs/yyyy-MM-dd-HH.txt. A failed write ends file logging for the process.
class DebugTool {
public:
    // Text, stack trace and log type, as the engine's log passes them.
    using LogWritedCallback = KestroEngine::Log::Subscriber;

    // The settings.json key of the crash-report service's app id (10 hexadecimal digits).
    static constexpr const char* kCrashReportAppIdKey = "crashReportAppId";

    // Starts crash reporting with `channel`; refused once file logging (or crash reporting) is set up.
    static void InitializerCrashReport(const std::string& channel);
    // Passes the user id to the crash-report service; nothing before crash reporting is set up.
    static void CrashReportSetUserID(const std::string& userID);

    // Sets up file logging, once per process. Levels follow the engine's log-type scale: 0 error,
    // 1 assert, 2 warning, 3 information; exceptions are always written.
    static void Initializer(int logWriteLevel);
    // The log file, fixed at set-up; empty before.
    static std::string logWritePath();
    // Called after each written entry, on the main thread (entries logged on other threads reach it at
    // the start of the next frame). A callback that throws ends file logging.
    static LogWritedCallback logWritedCallback();
    static void setLogWritedCallback(LogWritedCallback callback);

    // The log file's text, or, for 0 < maxLength < its size, the tail from the last line feed at or
    // before size - maxLength. Empty when there is no file; the error text when it cannot be read.
    static std::string ReadCurrentLog(int maxLength);

    // A line per serialized field of a component ("\nname = value"); for other objects their name.
    // Empty for a null or destroyed object.
    static std::string FormatObj(const KestroEngine::Object* obj);

    static bool initialized();
    static bool crashReportInitialized();
    // False once a write failure (or a failing callback) has ended file logging.
    static bool fileLogging();

    // Tests: a local clock for the log file's name (empty: the system clock), and a reset of all state.
    static void SetClock(std::function<CalendarTime()> clock);
    static void Reset();

private:
    static void WriteEntry(const std::string& text, const std::string& stack, KestroEngine::LogType type);
    static void CallBack(uint64_t generation, const LogWritedCallback& callback, const std::string& text,
                         const std::string& stack, KestroEngine::LogType type);
    static void EndFileLogging(uint64_t generation);

    // Entries may be logged on any thread; the statics are read and written under this lock, and the
    // engine log is never called while it is held (the entry writer would wait on it).
    static std::mutex s_mutex;
    static int s_logWriteLevel;
    static std::string s_logWritePath;
    static LogWritedCallback s_logWritedCallback;
    static bool s_initialized;
    static bool s_isCrashReport;
    static bool s_writing;
    static int s_subscription;
    static uint64_t s_generation;
    static std::thread::id s_mainThread;
    static std::function<CalendarTime()> s_clock;
};
