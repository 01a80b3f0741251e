#pragma once

#include <string>

namespace KestroEngine {

// Stand-in for the crash-report service SDK. Once initialised with the app's id it reports, by itself,
// every engine log entry at or above its report level, writing one report file per entry under
// <persistent data>/CrashReports/. The app id is never written or logged.
class CrashReporter {
public:
    // The service's own severity scale.
    enum class Level { Log = 0, Debug = 1, Info = 2, Warning = 3, Assert = 4, Error = 5, Exception = 6 };

    // At most this many reports are written per run, so an error repeated every frame cannot fill the disk.
    static constexpr int kMaxReportsPerRun = 100;

    // Channel, app version (empty: the app's own) and user id carried by every report.
    static void ConfigDefault(std::string channel, std::string appVersion, std::string userId);
    static void ConfigAutoReportLogLevel(Level level);
    // Starts reporting. False, with nothing started, for an id that is not 10 hexadecimal digits or when
    // the report folder cannot be made. A second call changes nothing.
    static bool Init(const std::string& appId);
    static void SetUserId(std::string userId);

    static bool initialized();
    static std::string channel();
    static std::string userId();
    static std::string reportFolder();

    // Tests: stops reporting and forgets the configuration.
    static void Reset();
};

}  // namespace KestroEngine
