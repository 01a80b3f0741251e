#include "tools/TimeSync.h"

#include <cmath>
#include <utility>

namespace {

std::function<double()> s_clock;
bool s_started = false;  // a SyncStart waits for its SyncEnd

uint32_t RoundToUInt32(double seconds) {
    const double rounded = std::nearbyint(seconds);  // the default rounding mode: ties to even
    if (!(rounded > 0.0)) return 0;
    if (rounded >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(rounded);
}

}  // namespace

double TimeSync::syncClientTimestamp = 0.0;
uint32_t TimeSync::syncServerTimestamp = 0;
double TimeSync::syncClientTimestampStart = 0.0;
double TimeSync::syncClientTimestampEnd = 0.0;

double TimeSync::GetClientTimestampDouble() {
    if (s_clock) return s_clock();
    const auto sinceEpoch = std::chrono::system_clock::now() - std::chrono::system_clock::time_point(utc1970);
    return std::chrono::duration<double>(sinceEpoch).count();
}

uint32_t TimeSync::GetClientTimestamp() {
    return RoundToUInt32(GetClientTimestampDouble());
}

uint32_t TimeSync::GetServerTimestamp() {
    if (syncServerTimestamp == 0) return GetClientTimestamp();
    return RoundToUInt32(GetClientTimestampDouble() - syncClientTimestamp + syncServerTimestamp);
}

void TimeSync::SyncStart() {
    syncClientTimestampStart = GetClientTimestampDouble();
    s_started = true;
}

void TimeSync::SyncEnd(uint32_t serverTimestamp) {
    syncClientTimestampEnd = GetClientTimestampDouble();
    // Without its own start (none, or one already used) the round trip counts as zero, rather than
    // putting its middle half-way back to 1970 or at an older request.
    if (!s_started || syncClientTimestampStart > syncClientTimestampEnd)
        syncClientTimestampStart = syncClientTimestampEnd;
    s_started = false;
    syncClientTimestamp = (syncClientTimestampStart + syncClientTimestampEnd) / 2.0;
    syncServerTimestamp = serverTimestamp;
}

void TimeSync::SetClock(std::function<double()> clock) {
    s_clock = std::move(clock);
}

void TimeSync::Reset() {
    syncClientTimestamp = 0.0;
    syncServerTimestamp = 0;
    syncClientTimestampStart = 0.0;
    syncClientTimestampEnd = 0.0;
    s_started = false;
}
