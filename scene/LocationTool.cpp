/*
 * Forwards calls to the engine's LocationService and holds no state of its own.
 */
#include "scene/LocationTool.h"

using KestroEngine::LocationService;

void LocationTool::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    LocationService::Start(desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationTool::Stop() {
    LocationService::Stop();
}

bool LocationTool::isEnabledByUser() {
    return LocationService::isEnabledByUser();
}

LocationTool::Status LocationTool::status() {
    return LocationService::status();
}

// This and the getters below each fetch the last reading anew and pick one field, so values from
// separate calls belong to the same reading only if no new one arrived in between.
float LocationTool::latitude() {
    return LocationService::lastData().latitude;
}

float LocationTool::longitude() {
    return LocationService::lastData().longitude;
}

float LocationTool::altitude() {
    return LocationService::lastData().altitude;
}

float LocationTool::horizontalAccuracy() {
    return LocationService::lastData().horizontalAccuracy;
}

float LocationTool::verticalAccuracy() {
    return LocationService::lastData().verticalAccuracy;
}

double LocationTool::timestamp() {
    return LocationService::lastData().timestamp;
}
