/*
 * Keeps a curve's keys sorted by time and samples between them. Both ways in, setKeys for a whole
 * list and AddKey for one key, preserve that order, which Evaluate relies on for its end checks
 * and its binary search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace KestroEngine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    setKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear01() {
    return AnimationCurve({Keyframe{0.0f, 0.0f, 0.0f, 1.0f}, Keyframe{1.0f, 1.0f, 1.0f, 0.0f}});
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A key lands after those with the same time: adding time 1 to keys at 0, 1 and 2 returns
    // index 2.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(m_keys.insert(at, key) - m_keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // NaN would fail both end checks, and the search would then return end().
    if (std::isnan(time)) return m_keys.front().value;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks leave a time strictly between the first and last key, so both neighbours
    // exist.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // Keys at the same time: a step, never a division by zero.
    if (!(span > 0.0f)) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // a stepped key
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the factor span. Flat keys (0, 0) and (2, 4) at
    // time 1 give t 0.5, h01 0.5 and the result 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace KestroEngine
