#pragma once

#include <string>
#include <vector>

namespace KestroEngine {

// The quality levels the app offers, lowest first, and the one in use (main thread).
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Clamped to the levels that exist.
    static void SetQualityLevel(int index);
    // Tests: back to the default level.
    static void Reset();

    static constexpr int kDefaultLevel = 3;
};

}  // namespace KestroEngine
