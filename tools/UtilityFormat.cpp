/*
 * Turns byte counts, durations and calendar times into short text and makes missing folders. The
 * functions share no state and can be called in any order. Sizes and durations are tested against
 * rising limits, so the order of those tests decides the unit.
 */
#include <cstdio>
#include <filesystem>

#include "tools/Utility.h"

namespace {

// count / unit in tenths, halves rounded away from zero, in integers so no double rounding creeps in.
std::string Tenths(int64_t count, int64_t unit, const char* suffix) {
    const int64_t whole = count / unit;
    const int64_t rest = count % unit;
    int64_t tenths = whole * 10 + rest * 10 / unit;
    // Compares what the tenths division left over with half a unit. 1076 bytes leave rest 52; 520
    // / 1024 gives 0 tenths, and 2 * 520 = 1040 reaches 1024, so the text is 1.1KB. A carry needs
    // no extra step, as whole and tenths are one integer: 2047 gives 2.0KB.
    if (2 * (rest * 10 % unit) >= unit) ++tenths;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + suffix;
}

}  // namespace

std::string Utility::FormatSimpleByteCount(int64_t byteCount) {
    constexpr int64_t kKilo = 1024;
    constexpr int64_t kMega = 1024 * 1024;
    if (byteCount < kKilo) return std::to_string(byteCount) + "B";
    if (byteCount < kMega) return Tenths(byteCount, kKilo, "KB");
    return Tenths(byteCount, kMega, "MB");
}

std::string Utility::FormatSimpleTime(int64_t totalSeconds) {
    if (totalSeconds < 60) return std::to_string(totalSeconds) + "秒";
    if (totalSeconds < 3600)
        return std::to_string(totalSeconds / 60) + "分" + std::to_string(totalSeconds % 60) + "秒";
    // Two units at most, the smaller one cut off, not rounded: 3725 gives 1 hour and 2 minutes,
    // and the last 5 seconds are dropped.
    if (totalSeconds < 86400)
        return std::to_string(totalSeconds / 3600) + "小时" + std::to_string(totalSeconds % 3600 / 60) + "分";
    return std::to_string(totalSeconds / 86400) + "天" + std::to_string(totalSeconds % 86400 / 3600) + "小时";
}

std::string Utility::FormatVersionByDataTime(const CalendarTime& time) {
    // A month weighs 31 * 86400 = 2678400 seconds, so days 1 to 31 of one month never run into the
    // next. Year and millisecond take no part.
    const int64_t value = int64_t{time.second} + int64_t{time.minute} * 60 + int64_t{time.hour} * 3600 +
                          int64_t{time.day} * 86400 + int64_t{time.month} * 2678400;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(value));
    return buf;
}

std::string Utility::FormatHash128ByDataTime(const CalendarTime& time) {
    // Pack hashes are written as 32 lower-case hex digits; the four words go in order, each big-endian.
    const uint32_t words[4] = {static_cast<uint32_t>(time.year * 100 + time.month),
                               static_cast<uint32_t>(time.day * 100 + time.hour),
                               static_cast<uint32_t>(time.minute * 100 + time.second),
                               static_cast<uint32_t>(time.millisecond)};
    // Four words of eight digits, plus the terminating zero.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
    return buf;
}

void Utility::CheckFolder(const std::string& filePath, bool isDir) {
    // For a file, "a/b/c.txt" makes "a/b".
    const std::filesystem::path folder =
        isDir ? std::filesystem::path(filePath) : std::filesystem::path(filePath).parent_path();
    // A bare file name has no folder to make.
    if (folder.empty()) return;
    if (!std::filesystem::is_directory(folder)) std::filesystem::create_directories(folder);
}
