#pragma once

#include <vector>

namespace KestroEngine {

// One key of a curve: its time, value and the slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// A float curve over time through its keys, cubic Hermite between neighbours. Before the first key and
// after the last the end values hold; an empty curve gives 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From (0, 0) to (1, 1) along a straight line.
    static AnimationCurve Linear01();

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const noexcept { return m_keys; }
    void setKeys(std::vector<Keyframe> keys);
    // Inserts in time order; returns the key's index.
    int AddKey(const Keyframe& key);
    int length() const noexcept { return static_cast<int>(m_keys.size()); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace KestroEngine
