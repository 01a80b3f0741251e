#include "startup/StartupText.h"

#include <ctime>

namespace {

void EraseAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// Seconds from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochFromYearOne = 62135596800;

}  // namespace

std::string StartupText::Format(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t end = i + 1;
            size_t index = 0;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9' && end - i <= 6)
                index = index * 10 + static_cast<size_t>(format[end++] - '0');
            if (end > i + 1 && end < format.size() && format[end] == '}' && index < values.size()) {
                out += values[index];
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string StartupText::UrlDateTime(std::chrono::system_clock::time_point now) {
    const std::time_t unix = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&unix, &local);
    const int64_t seconds =
        static_cast<int64_t>(unix) + static_cast<int64_t>(local.tm_gmtoff) + kUnixEpochFromYearOne;
    return "?t=" + std::to_string(seconds);
}

std::string StartupText::ScriptPackKey(std::string_view assetBundleName) {
    std::string key(assetBundleName);
    EraseAll(key, "assets/script/");
    EraseAll(key, ".kestro3d");
    for (char& c : key)
        if (c == '/') c = '.';
    return key;
}
