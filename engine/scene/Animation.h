#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/AnimationState.h"
#include "engine/scene/AnimationTypes.h"

namespace KestroEngine {

// The legacy animation component: named clips, each with its state, played, cross-faded, blended,
// queued and stopped by name on the engine clock (game time, each frame). A state past the end of a
// clip that plays once stops and rewinds; ClampForever holds at the end and keeps playing; Loop and
// PingPong run on. With playAutomatically the default clip starts on the first frame.
class Animation : public Behaviour {
    KESTRO_COMPONENT(Animation)

public:
    Animation();

    const Ref<AnimationClip>& clip() const noexcept { return m_clip; }
    // The default clip; added under its name when it is not yet.
    void setClip(Ref<AnimationClip> clip);
    bool playAutomatically() const noexcept { return m_playAutomatically; }
    void setPlayAutomatically(bool v) noexcept { m_playAutomatically = v; }
    WrapMode wrapMode() const noexcept { return m_wrapMode; }
    void setWrapMode(WrapMode mode) noexcept { m_wrapMode = mode; }
    bool isPlaying() const noexcept;

    // Replaces a clip of the same name.
    void AddClip(const Ref<AnimationClip>& clip, const std::string& name);
    void RemoveClip(const std::string& name);
    int GetClipCount() const noexcept { return static_cast<int>(m_states.size()); }
    // Null for a name not added.
    AnimationState* GetState(const std::string& name) const;
    const std::vector<Ref<AnimationState>>& states() const noexcept { return m_states; }

    // The default clip; false when there is none.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // At once at full weight, stopping the others (of its layer, or all); a state already playing is not
    // rewound. False for a name not added.
    bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in over fadeLength seconds and the others (of its layer, or all) out.
    void CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state toward targetWeight, leaving the others alone.
    void Blend(const std::string& name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // After every other state has stopped (CompleteOthers), or at once (PlayNow). Returns the state, null
    // for a name not added.
    AnimationState* PlayQueued(const std::string& name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* CrossFadeQueued(const std::string& name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    void Rewind();
    void Rewind(const std::string& name);

    // Advances every playing state by deltaTime seconds (times its speed), then starts what is queued.
    void Step(float deltaTime);

protected:
    void Start() override;
    void Update() override;

private:
    struct Queued {
        Ref<AnimationState> state;
        float fadeLength;  // negative: play without a fade
        PlayMode mode;
    };
    void StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength);
    WrapMode EffectiveWrap(const AnimationState& state) const;
    static void StopState(AnimationState& state);

    Ref<AnimationClip> m_clip;
    bool m_playAutomatically = true;
    WrapMode m_wrapMode = WrapMode::Default;
    std::vector<Ref<AnimationState>> m_states;
    std::deque<Queued> m_queue;
};

}  // namespace KestroEngine
