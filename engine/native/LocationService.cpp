/*
 * Keeps the service as a small state machine in one static LocationState, without a lock. Start
 * moves it to Initializing and posts the configured outcome to the main-thread queue;
 * DeliverReading or ReportFailure later moves it to Running or Failed. Both act only while the
 * service is started, so an answer that arrives after a Stop is ignored.
 */
#include "engine/native/LocationService.h"

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace KestroEngine {

namespace {

struct LocationState {
    bool settingsRead = false;
    bool enabledByUser = true;
    LocationServiceStatus status = LocationServiceStatus::Stopped;
    LocationInfo last;
    float desiredAccuracy = 0.0f;
    float updateDistance = 0.0f;
};

// The setting "desktopLocation", or null.
const nlohmann::json& Stand() {
    // Stands for a missing setting. A null equals no string and is not an object, so callers need
    // no separate test for it.
    static const nlohmann::json none;
    const auto& settings = Application::settings();
    const auto it = settings.find("desktopLocation");
    return it == settings.end() ? none : *it;
}

// The permission setting is read once, on first use. Later changes through SetEnabledByUser are
// therefore not overwritten by it.
LocationState& state() {
    static LocationState s;
    if (!s.settingsRead) {
        s.settingsRead = true;
        if (Stand() == "denied") s.enabledByUser = false;
    }
    return s;
}

// A missing key or a value that is not a number reads as 0.
float Number(const nlohmann::json& reading, const char* key) {
    const auto it = reading.find(key);
    return it != reading.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// The stand-in's answer to a start, a frame later as a device takes a moment to find itself.
void AnswerFromSettings() {
    const nlohmann::json& stand = Stand();
    if (stand == "failure") {
        MainThreadQueue::Main().Post([] { LocationService::ReportFailure(); });
        return;
    }
    // With no usable setting nothing is posted, and the service stays Initializing until a reading
    // or failure is reported from elsewhere.
    if (!stand.is_object()) return;
    if (!stand.contains("latitude") || !stand.contains("longitude")) {
        Log::Warning("desktopLocation needs a latitude and a longitude");
        return;
    }
    LocationInfo reading{Number(stand, "latitude"),         Number(stand, "longitude"),
                         Number(stand, "altitude"),         Number(stand, "horizontalAccuracy"),
                         Number(stand, "verticalAccuracy"), 0.0};
    // Without a timestamp the clock is read now, at the start, not when the posted reading is
    // delivered.
    if (const auto it = stand.find("timestamp"); it != stand.end() && it->is_number())
        reading.timestamp = it->get<double>();
    else
        reading.timestamp =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    MainThreadQueue::Main().Post([reading] { LocationService::DeliverReading(reading); });
}

bool Started(LocationServiceStatus s) {
    return s == LocationServiceStatus::Initializing || s == LocationServiceStatus::Running;
}

}  // namespace

bool LocationService::isEnabledByUser() {
    return state().enabledByUser;
}
LocationServiceStatus LocationService::status() {
    return state().status;
}
LocationInfo LocationService::lastData() {
    return state().last;
}
float LocationService::desiredAccuracyInMeters() {
    return state().desiredAccuracy;
}
float LocationService::updateDistanceInMeters() {
    return state().updateDistance;
}

void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    LocationState& s = state();
    // Stored before the checks, so the getters show the latest request even when the start fails
    // or the service already runs.
    s.desiredAccuracy = desiredAccuracyInMeters;
    s.updateDistance = updateDistanceInMeters;
    if (!s.enabledByUser) {
        s.status = LocationServiceStatus::Failed;
        return;
    }
    // A second start keeps a running service running.
    if (Started(s.status)) return;
    s.status = LocationServiceStatus::Initializing;
    AnswerFromSettings();
}

// The last reading and the requested accuracy are kept; an answer already queued is not removed,
// only ignored if the service is still stopped when it runs.
void LocationService::Stop() {
    state().status = LocationServiceStatus::Stopped;
}

// Allowing location again does not revive a failed service; that takes a new Start.
void LocationService::SetEnabledByUser(bool enabled) {
    LocationState& s = state();
    s.enabledByUser = enabled;
    // Taking the permission away ends a started service.
    if (!enabled && Started(s.status)) s.status = LocationServiceStatus::Failed;
}

// The first reading turns Initializing into Running, later ones just replace the data. After
// Start, Stop and then a queued reading, the status stays Stopped and the last data is unchanged.
void LocationService::DeliverReading(const LocationInfo& reading) {
    LocationState& s = state();
    if (!Started(s.status)) return;
    s.last = reading;
    s.status = LocationServiceStatus::Running;
}

// Ends a running service as well as a starting one, and keeps the last reading.
void LocationService::ReportFailure() {
    LocationState& s = state();
    if (Started(s.status)) s.status = LocationServiceStatus::Failed;
}

void LocationService::Reset() {
    // The settings apply again from the next use: tests configure the app after a reset.
    state() = LocationState{};
}

}  // namespace KestroEngine
