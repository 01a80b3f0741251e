#pragma once

#include <cstdint>

// The local date and time as whole seconds since the start of year 1 (local ticks of 100 ns over 10^7),
// the cache-busting suffix "?t=" of start-up requests.
class LocalClock {
public:
    static int64_t SecondsSinceYearOne();
    static int64_t SecondsSinceYearOne(int64_t unixSeconds);
};
