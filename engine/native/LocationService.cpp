#include "engine/native/LocationService.h"

namespace KestroEngine {

namespace {

struct LocationState {
    bool enabledByUser = true;
    LocationServiceStatus status = LocationServiceStatus::Stopped;
    LocationInfo last;
    float desiredAccuracy = 0.0f;
    float updateDistance = 0.0f;
};

LocationState& state() {
    static LocationState s;
    return s;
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
    s.desiredAccuracy = desiredAccuracyInMeters;
    s.updateDistance = updateDistanceInMeters;
    if (!s.enabledByUser) {
        s.status = LocationServiceStatus::Failed;
        return;
    }
    // A second start keeps a running service running.
    if (!Started(s.status)) s.status = LocationServiceStatus::Initializing;
}

void LocationService::Stop() {
    state().status = LocationServiceStatus::Stopped;
}

void LocationService::SetEnabledByUser(bool enabled) {
    LocationState& s = state();
    s.enabledByUser = enabled;
    // Taking the permission away ends a started service.
    if (!enabled && Started(s.status)) s.status = LocationServiceStatus::Failed;
}

void LocationService::DeliverReading(const LocationInfo& reading) {
    LocationState& s = state();
    if (!Started(s.status)) return;
    s.last = reading;
    s.status = LocationServiceStatus::Running;
}

void LocationService::ReportFailure() {
    LocationState& s = state();
    if (Started(s.status)) s.status = LocationServiceStatus::Failed;
}

void LocationService::Reset() {
    state() = LocationState{};
}

}  // namespace KestroEngine
