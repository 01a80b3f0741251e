/*
 * Stores the chosen quality level and the rendering settings in one global, with setters that
 * bring numbers into range before saving them. Nothing is locked. The level and the other settings
 * are independent here: choosing a level changes the index alone.
 */
#include "engine/core/QualitySettings.h"

#include <algorithm>

namespace KestroEngine {

namespace {

struct Settings {
    int level = QualitySettings::kDefaultLevel;
    BlendWeights blendWeights = BlendWeights::TwoBones;
    int antiAliasing = 0;
    int vSyncCount = 1;
    int pixelLightCount = 2;
    float shadowDistance = 40.0f;
};

Settings g_settings;

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Very Low", "Low",       "Medium",
                                                    "High",     "Very High", "Ultra"};
    return levels;
}

int QualitySettings::GetQualityLevel() {
    return g_settings.level;
}

void QualitySettings::SetQualityLevel(int index) {
    // With six names the valid range is 0 to 5, so 9 becomes 5 and -2 becomes 0. Adding a name
    // widens the range by itself.
    g_settings.level = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
}

void QualitySettings::Reset() {
    g_settings = Settings{};
}

BlendWeights QualitySettings::blendWeights() {
    return g_settings.blendWeights;
}

void QualitySettings::setBlendWeights(BlendWeights weights) {
    g_settings.blendWeights = weights;
}

int QualitySettings::antiAliasing() {
    return g_settings.antiAliasing;
}

void QualitySettings::setAntiAliasing(int samples) {
    // Tested from the top down, so 16 gives 8, 5 gives 4, and 1 or a negative count gives 0.
    g_settings.antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

int QualitySettings::vSyncCount() {
    return g_settings.vSyncCount;
}

void QualitySettings::setVSyncCount(int count) {
    g_settings.vSyncCount = std::clamp(count, 0, 4);
}

int QualitySettings::pixelLightCount() {
    return g_settings.pixelLightCount;
}

void QualitySettings::setPixelLightCount(int count) {
    g_settings.pixelLightCount = std::max(count, 0);
}

float QualitySettings::shadowDistance() {
    return g_settings.shadowDistance;
}

void QualitySettings::setShadowDistance(float distance) {
    // Written as a comparison so that NaN, which is not greater than zero, also ends up as 0.
    g_settings.shadowDistance = distance > 0.0f ? distance : 0.0f;
}

}  // namespace KestroEngine
