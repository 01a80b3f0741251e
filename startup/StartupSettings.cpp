#include "startup/StartupSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

std::string StartupSettings::ResourceHost(const nlohmann::json& settings) {
    if (!settings.is_object()) return {};
    const auto it = settings.find(kResourceHostKey);
    if (it == settings.end() || it->is_null()) return {};
    if (!it->is_string())
        throw std::invalid_argument(std::string("settings.json: \"") + kResourceHostKey +
                                    "\" must be a string");
    return it->get<std::string>();
}

std::optional<int> StartupSettings::MaintenanceSkipCode(const nlohmann::json& settings) {
    if (!settings.is_object()) return std::nullopt;
    const auto it = settings.find(kMaintenanceSkipCodeKey);
    if (it == settings.end() || it->is_null()) return std::nullopt;
    const auto malformed = [] {
        return std::invalid_argument(std::string("settings.json: \"") + kMaintenanceSkipCodeKey +
                                     "\" must be six digits from 1 to 9");
    };
    std::string text;
    if (it->is_string()) {
        text = it->get<std::string>();
    } else if (it->is_number_integer() && it->get<int64_t>() >= 0) {
        text = std::to_string(it->get<int64_t>());
    } else {
        throw malformed();
    }
    if (text.size() != 6) throw malformed();
    int code = 0;
    for (char c : text) {
        if (c < '1' || c > '9') throw malformed();
        code = code * 10 + (c - '0');
    }
    return code;
}
