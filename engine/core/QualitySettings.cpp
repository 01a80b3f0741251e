#include "engine/core/QualitySettings.h"

#include <algorithm>

namespace KestroEngine {

namespace {

int g_level = QualitySettings::kDefaultLevel;

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Very Low", "Low",       "Medium",
                                                    "High",     "Very High", "Ultra"};
    return levels;
}

int QualitySettings::GetQualityLevel() {
    return g_level;
}

void QualitySettings::SetQualityLevel(int index) {
    g_level = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
}

void QualitySettings::Reset() {
    g_level = kDefaultLevel;
}

}  // namespace KestroEngine
