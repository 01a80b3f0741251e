#include "engine/core/Application.h"
#include "engine/native/CrashReporter.h"
#include "tools/DebugTool.h"

using KestroEngine::CrashReporter;
using KestroEngine::Log;

void DebugTool::InitializerCrashReport(const std::string& channel) {
    bool refused;
    {
        std::lock_guard lock(s_mutex);
        // Crash reporting goes first, at boot; once file logging or crash reporting is set up it stays.
        refused = s_initialized || s_isCrashReport;
    }
    if (refused) {
        Log::Warning("Debug tool already initialized");
        return;
    }
    CrashReporter::ConfigDefault(channel, {}, {});
    CrashReporter::ConfigAutoReportLogLevel(CrashReporter::Level::Error);
    // The id itself is never logged.
    if (!CrashReporter::Init(KestroEngine::Application::Setting(kCrashReportAppIdKey))) {
        Log::Warning(std::string("Crash reporting not started: settings.json has no valid \"") +
                     kCrashReportAppIdKey + "\"");
        return;
    }
    std::lock_guard lock(s_mutex);
    s_isCrashReport = true;
}

void DebugTool::CrashReportSetUserID(const std::string& userID) {
    if (crashReportInitialized()) CrashReporter::SetUserId(userID);
}
