/*
 * Splits a system-clock instant into calendar fields, in local time or UTC. The C library handles
 * the whole seconds and the milliseconds are added separately; both round down, so they agree for
 * instants before 1970.
 */
#include "tools/CalendarTime.h"

#include <ctime>

namespace {

CalendarTime FromTm(const std::tm& tm, std::chrono::system_clock::time_point when) {
    // 0.3 s before the epoch floors to -300 ms and to -1 s, which gives millisecond 700 of second
    // 59.
    const auto ms =
        std::chrono::floor<std::chrono::milliseconds>(when) - std::chrono::floor<std::chrono::seconds>(when);
    const int millisecond = static_cast<int>(ms.count());
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}

std::time_t WholeSeconds(std::chrono::system_clock::time_point when) {
    return std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
}

}  // namespace

CalendarTime CalendarTime::Local(std::chrono::system_clock::time_point when) {
    const std::time_t t = WholeSeconds(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, when);
}

CalendarTime CalendarTime::Utc(std::chrono::system_clock::time_point when) {
    const std::time_t t = WholeSeconds(when);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm, when);
}
