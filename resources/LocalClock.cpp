/*
 * Turns Unix time into local seconds since year 1 by adding the zone offset of that moment and a
 * fixed epoch distance.
 */
#include "resources/LocalClock.h"

#include <ctime>

namespace {

// 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kSecondsBeforeUnixEpoch = 62135596800;

}  // namespace

int64_t LocalClock::SecondsSinceYearOne() {
    return SecondsSinceYearOne(static_cast<int64_t>(std::time(nullptr)));
}

int64_t LocalClock::SecondsSinceYearOne(int64_t unixSeconds) {
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Without a local conversion the offset is 0, giving UTC.
    const int64_t offset = localtime_r(&when, &local) ? static_cast<int64_t>(local.tm_gmtoff) : 0;
    return unixSeconds + offset + kSecondsBeforeUnixEpoch;
}
