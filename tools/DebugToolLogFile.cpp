#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "tools/DebugTool.h"
#include "tools/Utility.h"

using KestroEngine::Log;
using KestroEngine::LogType;

std::mutex DebugTool::s_mutex;
int DebugTool::s_logWriteLevel = 0;
std::string DebugTool::s_logWritePath;
DebugTool::LogWritedCallback DebugTool::s_logWritedCallback;
bool DebugTool::s_initialized = false;
bool DebugTool::s_isCrashReport = false;
bool DebugTool::s_writing = false;
int DebugTool::s_subscription = 0;
uint64_t DebugTool::s_generation = 0;
std::thread::id DebugTool::s_mainThread;
std::function<CalendarTime()> DebugTool::s_clock;

namespace {

constexpr const char* kAlreadyInitialized = "Debug tool already initialized";

std::string HourStamp(const CalendarTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d", t.year, t.month, t.day, t.hour);
    return buf;
}

class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return m_fd; }
    // Closes now so that a failing close (a full disk shows up here on some file systems) is seen.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The entry as one line and its stack trace as the next; false on any failure.
bool AppendEntry(const std::string& path, const std::string& text, const std::string& stack) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (file.get() < 0) return false;
    const std::string data = text + "\n" + stack + "\n";
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(file.get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return file.Close();
}

std::string ReadError(const std::string& path, int error) {
    return "Cannot read log file " + path + ": " + std::strerror(error);
}

}  // namespace

void DebugTool::Initializer(int logWriteLevel) {
    enum class Outcome { Repeated, NoFolder, Start } outcome;
    std::string path;
    uint64_t generation = 0;
    {
        std::lock_guard lock(s_mutex);
        if (s_initialized) {
            outcome = Outcome::Repeated;
        } else {
            s_initialized = true;
            s_logWriteLevel = logWriteLevel;
            const std::string& persistent = KestroEngine::Application::persistentDataPath();
            if (!persistent.empty()) {
                const CalendarTime now = s_clock ? s_clock() : CalendarTime::Now();
                s_logWritePath = persistent + "/Logs/" + HourStamp(now) + ".txt";
            }
            s_mainThread = std::this_thread::get_id();
            generation = ++s_generation;
            path = s_logWritePath;
            outcome = path.empty() ? Outcome::NoFolder : Outcome::Start;
        }
    }
    // Logged outside the lock: the entry writer takes it.
    if (outcome == Outcome::Repeated) {
        Log::Warning(kAlreadyInitialized);
        return;
    }
    if (outcome == Outcome::NoFolder) {
        Log::Warning("File logging not started: no persistent data folder");
        return;
    }
    try {
        Utility::CheckFolder(path, false);
    } catch (const std::exception& e) {
        Log::Warning("File logging not started: " + std::string(e.what()));
        return;
    }
    const int subscription = Log::Subscribe(WriteEntry);
    bool current;
    {
        std::lock_guard lock(s_mutex);
        current = s_generation == generation;
        if (current) {
            s_subscription = subscription;
            s_writing = true;
        }
    }
    if (!current) Log::Unsubscribe(subscription);
}

void DebugTool::WriteEntry(const std::string& text, const std::string& stack, LogType type) {
    LogWritedCallback callback;
    uint64_t generation;
    bool onMainThread = false;
    {
        std::lock_guard lock(s_mutex);
        if (!s_writing) return;
        if (type != LogType::Exception && static_cast<int>(type) > s_logWriteLevel) return;
        generation = s_generation;
        if (!AppendEntry(s_logWritePath, text, stack)) {
            s_writing = false;
        } else {
            callback = s_logWritedCallback;
            onMainThread = std::this_thread::get_id() == s_mainThread;
        }
    }
    if (!callback) {
        EndFileLogging(generation);  // does nothing unless the write just failed
        return;
    }
    if (onMainThread) {
        CallBack(generation, callback, text, stack, type);
        return;
    }
    // Callbacks are script functions: they run on the main thread only.
    KestroEngine::MainThreadQueue::Main().Post(
        [generation, callback, text, stack, type] { CallBack(generation, callback, text, stack, type); });
}

void DebugTool::CallBack(uint64_t generation, const LogWritedCallback& callback, const std::string& text,
                         const std::string& stack, LogType type) {
    {
        std::lock_guard lock(s_mutex);
        if (generation != s_generation || !s_writing) return;
    }
    try {
        callback(text, stack, type);
    } catch (...) {
        {
            std::lock_guard lock(s_mutex);
            if (generation == s_generation) s_writing = false;
        }
        EndFileLogging(generation);
    }
}

void DebugTool::EndFileLogging(uint64_t generation) {
    int subscription = 0;
    {
        std::lock_guard lock(s_mutex);
        if (generation != s_generation || s_writing) return;
        subscription = std::exchange(s_subscription, 0);
    }
    if (subscription) Log::Unsubscribe(subscription);
}

std::string DebugTool::logWritePath() {
    std::lock_guard lock(s_mutex);
    return s_logWritePath;
}

DebugTool::LogWritedCallback DebugTool::logWritedCallback() {
    std::lock_guard lock(s_mutex);
    return s_logWritedCallback;
}

void DebugTool::setLogWritedCallback(LogWritedCallback callback) {
    std::lock_guard lock(s_mutex);
    s_logWritedCallback = std::move(callback);
}

std::string DebugTool::ReadCurrentLog(int maxLength) {
    const std::string path = logWritePath();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return {};
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return ReadError(path, errno);
    std::string text;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadError(path, errno);
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    if (maxLength > 0 && static_cast<size_t>(maxLength) < text.size()) {
        const size_t lineFeed = text.rfind('\n', text.size() - static_cast<size_t>(maxLength));
        if (lineFeed != std::string::npos) return text.substr(lineFeed);
    }
    return text;
}

bool DebugTool::initialized() {
    std::lock_guard lock(s_mutex);
    return s_initialized;
}

bool DebugTool::crashReportInitialized() {
    std::lock_guard lock(s_mutex);
    return s_isCrashReport;
}

bool DebugTool::fileLogging() {
    std::lock_guard lock(s_mutex);
    return s_writing;
}

void DebugTool::SetClock(std::function<CalendarTime()> clock) {
    std::lock_guard lock(s_mutex);
    s_clock = std::move(clock);
}

void DebugTool::Reset() {
    int subscription;
    {
        std::lock_guard lock(s_mutex);
        subscription = std::exchange(s_subscription, 0);
        s_logWriteLevel = 0;
        s_logWritePath.clear();
        s_logWritedCallback = nullptr;
        s_initialized = false;
        s_isCrashReport = false;
        s_writing = false;
        s_mainThread = {};
        s_clock = nullptr;
        ++s_generation;  // callbacks still queued from before belong to no set-up
    }
    if (subscription) Log::Unsubscribe(subscription);
}
