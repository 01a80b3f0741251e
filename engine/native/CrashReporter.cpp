/*
 * Turns engine log entries into JSON report files, one per entry. Init checks the id, prepares the
 * folder and subscribes Report to the log; from then on each entry is filtered by level and by the
 * per-run limit. Configuration and counters sit in one shared state behind a mutex, and settings
 * changed later apply to the reports that follow. Reset undoes the subscription and clears the
 * settings.
 */
#include "engine/native/CrashReporter.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace KestroEngine {

namespace {

struct ReporterState {
    std::mutex mutex;
    bool initialized = false;
    // 0 stands for no subscription, which Reset relies on.
    int subscription = 0;
    std::string channel;
    std::string appVersion;
    std::string userId;
    std::string folder;
    CrashReporter::Level reportLevel = CrashReporter::Level::Exception;
    // Grows only after a successful write, so failed attempts do not use up the limit.
    int written = 0;
    // Not cleared by Reset, so file names stay distinct if reporting starts again in the same
    // process.
    uint64_t sequence = 0;
};

ReporterState& state() {
    static ReporterState s;
    return s;
}

// Translates to the scale that the threshold is compared on, where Assert ranks below Error.
CrashReporter::Level LevelOf(LogType type) {
    switch (type) {
        case LogType::Error:
            return CrashReporter::Level::Error;
        case LogType::Assert:
            return CrashReporter::Level::Assert;
        case LogType::Warning:
            return CrashReporter::Level::Warning;
        case LogType::Log:
            return CrashReporter::Level::Info;
        case LogType::Exception:
            return CrashReporter::Level::Exception;
    }
    return CrashReporter::Level::Info;
}

bool IsAppId(const std::string& id) {
    if (id.size() != 10) return false;
    // Read as unsigned char because isxdigit is undefined for negative values.
    for (unsigned char c : id)
        if (!std::isxdigit(c)) return false;
    return true;
}

void Report(const std::string& text, const std::string& stack, LogType type) {
    auto& s = state();
    // Held through the file write, so the limit and the sequence number stay correct when several
    // threads log at once.
    std::lock_guard lock(s.mutex);
    // An entry at the threshold itself is reported: with Error (5) set, Error and Exception (6)
    // pass, while Assert (4) does not.
    if (!s.initialized || LevelOf(type) < s.reportLevel || s.written >= CrashReporter::kMaxReportsPerRun)
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    nlohmann::ordered_json report{
        {"channel", s.channel}, {"appVersion", s.appVersion.empty() ? Application::version() : s.appVersion},
        {"userId", s.userId},   {"level", std::string(Log::TypeName(type))},
        {"message", text},      {"stack", stack},
        {"time", millis},
    };
    // The process id separates processes that share the folder, and the sequence separates reports
    // made in the same millisecond.
    const std::string name = std::to_string(millis) + "-" + std::to_string(::getpid()) + "-" +
                             std::to_string(++s.sequence) + ".json";
    // A report that cannot be written is lost; logging about it here would only come back as a report.
    if (WriteFileAtomically(s.folder + "/" + name, report.dump(2) + "\n", 0600).empty()) ++s.written;
}

}  // namespace

void CrashReporter::ConfigDefault(std::string channel, std::string appVersion, std::string userId) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.channel = std::move(channel);
    // An empty version is kept as empty and replaced by the application's own when a report is
    // made.
    s.appVersion = std::move(appVersion);
    s.userId = std::move(userId);
}

void CrashReporter::ConfigAutoReportLogLevel(Level level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.reportLevel = level;
}

bool CrashReporter::Init(const std::string& appId) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.initialized) return true;
        // Fails before any state changes, so Init can be called again with better input.
        if (!IsAppId(appId) || Application::persistentDataPath().empty()) return false;
        std::string folder = Application::persistentDataPath() + "/CrashReports";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // Tests the outcome rather than ec or the return value, since create_directories returns
        // false for a folder that already exists.
        if (!std::filesystem::is_directory(folder, ec)) return false;
        s.folder = std::move(folder);
        s.initialized = true;
        s.written = 0;
    }
    // Called with the mutex released, because Report takes the same mutex; holding it here could
    // deadlock if the log keeps its own lock while notifying.
    const int id = Log::Subscribe(Report);
    std::lock_guard lock(s.mutex);
    s.subscription = id;
    return true;
}

void CrashReporter::SetUserId(std::string userId) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.userId = std::move(userId);
}

bool CrashReporter::initialized() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.initialized;
}

// Returns a copy, so the caller's string is unaffected by later changes made under the lock.
std::string CrashReporter::channel() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.channel;
}

std::string CrashReporter::userId() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.userId;
}

// Empty until Init succeeds, and again after Reset.
std::string CrashReporter::reportFolder() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.folder;
}

void CrashReporter::Reset() {
    auto& s = state();
    int subscription;
    {
        std::lock_guard lock(s.mutex);
        subscription = s.subscription;
        // Cleared before unsubscribing, so an entry that still arrives in between is ignored by
        // Report.
        s.initialized = false;
        s.subscription = 0;
        s.channel.clear();
        s.appVersion.clear();
        s.userId.clear();
        s.folder.clear();
        s.reportLevel = Level::Exception;
        s.written = 0;
    }
    // Done outside the lock for the same reason as the subscription in Init.
    if (subscription) Log::Unsubscribe(subscription);
}

}  // namespace KestroEngine
