#pragma once

namespace KestroEngine {

// One reading of the device's position, as the platform reports it.
struct LocationInfo {
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
    double timestamp = 0.0;
};

enum class LocationServiceStatus { Stopped = 0, Initializing = 1, Running = 2, Failed = 3 };

// The platform's one location service. The desktop has no positioning hardware: starting it waits for a
// reading that the platform layer (or a test) delivers, and a user who does not allow location makes the
// start fail. The app setting "desktopLocation" stands in for the device: an object with "latitude",
// "longitude" and optionally "altitude", "horizontalAccuracy", "verticalAccuracy" and "timestamp" (Unix
// seconds; the time of the reading when missing) is the reading each start receives on the next frame;
// "failure" makes each start fail on the next frame; "denied" is a user who does not allow location.
// Main thread only.
class LocationService {
public:
    static bool isEnabledByUser();
    static LocationServiceStatus status();
    // The last reading; zeros before the first one.
    static LocationInfo lastData();

    // Initializing until the first reading arrives; Failed at once when the user does not allow location.
    static void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
    static void Stop();

    // What the last Start asked for.
    static float desiredAccuracyInMeters();
    static float updateDistanceInMeters();

    // Platform side: the user's permission, and a new reading (taken only while the service is started).
    static void SetEnabledByUser(bool enabled);
    static void DeliverReading(const LocationInfo& reading);
    // The platform could not get a position.
    static void ReportFailure();

    // Tests: stopped, allowed, no reading.
    static void Reset();
};

}  // namespace KestroEngine
