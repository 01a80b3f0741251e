#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The build's start-up settings from the app package's settings.json: the resource server and the
// maintenance-skip code. The code is never logged.
class StartupSettings {
public:
    static constexpr const char* kResourceHostKey = "resourceHost";
    static constexpr const char* kMaintenanceSkipCodeKey = "maintenanceSkipCode";

    // "host[:port]" of the resource server; empty when the settings have none.
    static std::string ResourceHost(const nlohmann::json& settings);
    // The six-digit code, each digit 1 to 9 (a keypad cell). nullopt when absent; std::invalid_argument
    // naming the key (never the value) when malformed.
    static std::optional<int> MaintenanceSkipCode(const nlohmann::json& settings);
};
