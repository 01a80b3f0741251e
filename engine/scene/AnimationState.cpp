/*
 * Holds the playing values of one clip and guards them against values that are not finite, while
 * the Animation component moves them in its Step.
 */
#include "engine/scene/AnimationState.h"

#include <cmath>

namespace KestroEngine {

AnimationState::AnimationState(Ref<AnimationClip> clip, std::string name) : m_clip(std::move(clip)) {
    setName(std::move(name));
}

void AnimationState::setWeight(float weight) noexcept {
    if (!std::isfinite(weight)) return;
    m_weight = weight;
    // A weight set by hand ends a running fade, which would otherwise overwrite it on the next
    // step.
    m_fading = false;
}

void AnimationState::setTime(float seconds) noexcept {
    if (std::isfinite(seconds)) m_time = seconds;
}

float AnimationState::normalizedTime() const noexcept {
    const float l = length();
    // Not wrapped: a loop of length 2 at time 5 gives 2.5.
    return l > 0.0f ? m_time / l : 0.0f;
}

void AnimationState::setNormalizedTime(float value) noexcept {
    setTime(value * length());
}

void AnimationState::setSpeed(float speed) noexcept {
    if (std::isfinite(speed)) m_speed = speed;
}

float AnimationState::normalizedSpeed() const noexcept {
    const float l = length();
    return l > 0.0f ? m_speed / l : 0.0f;
}

void AnimationState::setNormalizedSpeed(float value) noexcept {
    setSpeed(value * length());
}

void AnimationState::FadeTo(float weight, float seconds) {
    m_fadeTarget = weight;
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0.0f)) {
        m_weight = weight;
        m_fading = false;
        return;
    }
    // Going from 1 to 0 in 0.5 s gives a rate of 2 a second; the sign is left to Step.
    m_fadeRate = std::fabs(weight - m_weight) / seconds;
    m_fading = m_fadeRate > 0.0f;
    if (!m_fading) m_weight = weight;
}

}  // namespace KestroEngine
