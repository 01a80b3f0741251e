#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/AnimationTypes.h"

namespace KestroEngine {

class Animation;

// One clip of a legacy animation component as it plays: whether it runs, its time, speed and weight, and
// its wrap mode (Default: the component's, then the clip's). Weights fade toward a target when a
// cross-fade or blend asks; a state that fades out to nothing stops.
class AnimationState : public Object {
public:
    AnimationState(Ref<AnimationClip> clip, std::string name);

    std::string_view typeName() const noexcept override { return "AnimationState"; }
    AnimationClip* clip() const noexcept { return m_clip ? m_clip.get() : nullptr; }

    bool enabled() const noexcept { return m_enabled; }
    void setEnabled(bool enabled) noexcept { m_enabled = enabled; }
    float weight() const noexcept { return m_weight; }
    void setWeight(float weight) noexcept;
    WrapMode wrapMode() const noexcept { return m_wrapMode; }
    void setWrapMode(WrapMode mode) noexcept { m_wrapMode = mode; }
    // Seconds into the clip; past its length while a loop repeats.
    float time() const noexcept { return m_time; }
    void setTime(float seconds) noexcept;
    float normalizedTime() const noexcept;
    void setNormalizedTime(float value) noexcept;
    float speed() const noexcept { return m_speed; }
    void setSpeed(float speed) noexcept;
    float normalizedSpeed() const noexcept;
    void setNormalizedSpeed(float value) noexcept;
    float length() const noexcept { return m_clip ? m_clip->length() : 0.0f; }
    int layer() const noexcept { return m_layer; }
    void setLayer(int layer) noexcept { m_layer = layer; }
    AnimationBlendMode blendMode() const noexcept { return m_blendMode; }
    void setBlendMode(AnimationBlendMode mode) noexcept { m_blendMode = mode; }

private:
    friend class Animation;
    void FadeTo(float weight, float seconds);

    Ref<AnimationClip> m_clip;
    bool m_enabled = false;
    float m_weight = 0.0f;
    WrapMode m_wrapMode = WrapMode::Default;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    int m_layer = 0;
    AnimationBlendMode m_blendMode = AnimationBlendMode::Blend;
    // A fade under way: weight per second toward the target; stops the state on reaching 0 if asked.
    float m_fadeTarget = 0.0f;
    float m_fadeRate = 0.0f;
    bool m_fading = false;
    bool m_stopAtZero = false;
};

}  // namespace KestroEngine
