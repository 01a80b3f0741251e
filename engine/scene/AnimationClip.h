#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/AnimationTypes.h"

namespace KestroEngine {

// A clip the legacy animation component plays (asset type "AnimationClip"): its length in seconds, its
// frame rate and what it does past its end. Nothing is sampled onto bones; the timing is what counts.
class AnimationClip : public Asset {
public:
    static constexpr std::string_view kTypeName = "AnimationClip";
    std::string_view typeName() const noexcept override { return kTypeName; }

    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default);

    float length() const noexcept { return m_length; }
    void setLength(float seconds) noexcept;
    float frameRate() const noexcept { return m_frameRate; }
    void setFrameRate(float rate) noexcept { m_frameRate = rate > 0.0f ? rate : m_frameRate; }
    WrapMode wrapMode() const noexcept { return m_wrapMode; }
    void setWrapMode(WrapMode mode) noexcept { m_wrapMode = mode; }
    bool legacy() const noexcept { return true; }

    // {"name": "Walk", "length": 1.2, "frameRate": 30, "wrapMode": "Loop"} (wrap modes by name or
    // number). Null with `error` for malformed text, a length that is not positive or an unknown mode.
    static Ref<AnimationClip> FromJson(std::string_view text, std::string_view fallbackName,
                                       std::string* error);

private:
    float m_length = 1.0f;
    float m_frameRate = 30.0f;
    WrapMode m_wrapMode = WrapMode::Default;
};

}  // namespace KestroEngine
