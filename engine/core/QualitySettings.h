#pragma once

#include <string>
#include <vector>

namespace KestroEngine {

// How many bones may move one skinned vertex.
enum class BlendWeights { OneBone = 1, TwoBones = 2, FourBones = 4 };

// The quality levels the app offers, lowest first, the one in use, and the settings that go with a
// level (main thread).
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Clamped to the levels that exist.
    static void SetQualityLevel(int index);
    // Tests: back to the default level and settings.
    static void Reset();

    static constexpr int kDefaultLevel = 3;

    static BlendWeights blendWeights();
    static void setBlendWeights(BlendWeights weights);
    // 0, 2, 4 or 8 samples; other values are taken as the nearest lower one.
    static int antiAliasing();
    static void setAntiAliasing(int samples);
    // 0: no sync, 1: every blank, 2: every second one (clamped to 0..4).
    static int vSyncCount();
    static void setVSyncCount(int count);
    static int pixelLightCount();
    static void setPixelLightCount(int count);
    static float shadowDistance();
    static void setShadowDistance(float distance);
};

}  // namespace KestroEngine
