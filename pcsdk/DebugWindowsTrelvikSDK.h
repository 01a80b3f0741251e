#pragma once

#include <exception>
#include <string_view>

// The PC account SDK's log lines: warnings and errors reach the engine log with the SDK's prefix; the
// information level writes nothing, so answers (which may carry tokens) never reach a log file.
class DebugWindowsTrelvikSDK {
public:
    static constexpr std::string_view Prefix = "TrelvikSDK-PC: ";

    static void Log(std::string_view value);
    static void LogWarning(std::string_view value);
    static void LogError(std::string_view value);
    static void LogException(const std::exception& e);
};
