#pragma once

#include "engine/native/LocationService.h"

// The platform's location service for scripts. Every member reads or drives the one service directly,
// with no caching and no checks.
class LocationTool {
public:
    using Status = KestroEngine::LocationServiceStatus;

    static void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
    static void Stop();
    static bool isEnabledByUser();
    // Stopped 0, initializing 1, running 2, failed 3.
    static Status status();
    // Of the service's last reading.
    static float latitude();
    static float longitude();
    static float altitude();
    static float horizontalAccuracy();
    static float verticalAccuracy();
    static double timestamp();
};
