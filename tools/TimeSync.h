#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// The client clock in Unix seconds and the server clock estimated from one request's round trip: the
// server's time is taken to belong to the middle of the round trip.
class TimeSync {
public:
    static constexpr std::chrono::sys_seconds utc1970{};

    static double syncClientTimestamp;    // client seconds at the middle of the last sync
    static uint32_t syncServerTimestamp;  // 0: never synchronised
    static double syncClientTimestampStart;
    static double syncClientTimestampEnd;

    static double GetClientTimestampDouble();
    // Rounded to the nearest second, ties to even; clamped to the unsigned 32-bit range.
    static uint32_t GetClientTimestamp();
    static uint32_t GetServerTimestamp();

    static void SyncStart();
    static void SyncEnd(uint32_t serverTimestamp);

    // Tests: a clock in Unix seconds in place of the system clock (empty restores it), and a reset of
    // every synchronisation.
    static void SetClock(std::function<double()> clock);
    static void Reset();
};
