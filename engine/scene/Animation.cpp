/*
 * Plays named clips by keeping a state for each added name in m_states and moving the enabled ones
 * forward in Step. Play, CrossFade and Blend set a state's flags, weight and fade target at once;
 * Step then applies the fades, advances the times, stops finished states and starts queued ones.
 * Update calls Step with the frame's game time, so without Update or a direct Step call no time
 * passes. States are found by name and m_queue holds its own references to them.
 */
#include "engine/scene/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Animation, &Behaviour::StaticType(), [](auto& t) {
    // The clip is bound to its setter, so setting the property also gives the clip a state.
    t.Property("clip", &Animation::clip, &Animation::setClip);
    t.Property("playAutomatically", &Animation::playAutomatically, &Animation::setPlayAutomatically);
    t.Property("wrapMode", &Animation::wrapMode, &Animation::setWrapMode);
})

Animation::Animation() {
    SetFrameHooks(kUpdate);
}

void Animation::setClip(Ref<AnimationClip> clip) {
    m_clip = std::move(clip);
    // A state already under the clip's name is kept, with its time, weight and clip; Play() later
    // finds the state by this name.
    if (m_clip && !GetState(m_clip->name())) AddClip(m_clip, m_clip->name());
}

bool Animation::isPlaying() const noexcept {
    return std::any_of(m_states.begin(), m_states.end(), [](const auto& s) { return s->enabled(); });
}

void Animation::AddClip(const Ref<AnimationClip>& clip, const std::string& name) {
    if (!clip) return;
    auto state = MakeRef<AnimationState>(clip, name);
    // Replacing in place keeps the order of the states. The new state starts disabled at time 0
    // and weight 0, even if the old one was playing.
    for (Ref<AnimationState>& s : m_states)
        if (s->name() == name) {
            s = state;
            return;
        }
    m_states.push_back(std::move(state));
}

void Animation::RemoveClip(const std::string& name) {
    // Queued entries go too, as they hold their own references and would wait in line for a name
    // that Play no longer finds.
    std::erase_if(m_queue, [&](const Queued& q) { return q.state->name() == name; });
    std::erase_if(m_states, [&](const Ref<AnimationState>& s) { return s->name() == name; });
}

AnimationState* Animation::GetState(const std::string& name) const {
    for (const Ref<AnimationState>& s : m_states)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Animation::StopState(AnimationState& state) {
    state.m_enabled = false;
    state.m_time = 0.0f;
    state.m_weight = 0.0f;
    state.m_fading = false;
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength) {
    for (const Ref<AnimationState>& s : m_states) {
        // States that do not run are skipped, so no fade is set up on them.
        if (s.get() == &keep || !s->m_enabled) continue;
        if (mode == PlayMode::StopSameLayer && s->m_layer != keep.m_layer) continue;
        if (fadeLength > 0.0f) {
            s->FadeTo(0.0f, fadeLength);
            // The state keeps playing while it fades; Step stops it when the fade ends at 0.
            s->m_stopAtZero = true;
        } else {
            StopState(*s);
        }
    }
}

bool Animation::Play(PlayMode mode) {
    return m_clip && Play(m_clip->name(), mode);
}

bool Animation::Play(const std::string& name, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) return false;
    StopOthers(*state, mode, 0.0f);
    // Tested before m_enabled is set, as only a stopped state starts from 0.
    if (!state->m_enabled) state->m_time = 0.0f;
    state->m_enabled = true;
    state->m_weight = 1.0f;
    state->m_fading = false;
    // Cancels the stop that an earlier cross-fade to another clip may have asked for.
    state->m_stopAtZero = false;
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) return;
    StopOthers(*state, mode, fadeLength);
    // A stopped state fades in from nothing; one already playing keeps its time and fades on from
    // its present weight, so there is no jump.
    if (!state->m_enabled) {
        state->m_time = 0.0f;
        state->m_weight = 0.0f;
    }
    state->m_enabled = true;
    state->m_stopAtZero = false;
    state->FadeTo(1.0f, fadeLength);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength) {
    AnimationState* state = GetState(name);
    if (!state) return;
    if (!state->m_enabled) {
        state->m_time = 0.0f;
        state->m_weight = 0.0f;
    }
    state->m_enabled = true;
    // With the flag cleared, a blend down to 0 leaves the state enabled and its time running.
    state->m_stopAtZero = false;
    state->FadeTo(targetWeight, fadeLength);
}

AnimationState* Animation::PlayQueued(const std::string& name, QueueMode queue, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) return nullptr;
    if (queue == QueueMode::PlayNow) {
        Play(name, mode);
        return state;
    }
    // The fade length of -1 marks a plain Play for Step.
    m_queue.push_back({Ref(state), -1.0f, mode});
    return state;
}

AnimationState* Animation::CrossFadeQueued(const std::string& name, float fadeLength, QueueMode queue,
                                           PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) return nullptr;
    if (queue == QueueMode::PlayNow) {
        CrossFade(name, fadeLength, mode);
        return state;
    }
    // Clamped to 0 or more, so that a negative length is not taken for the plain Play marker.
    m_queue.push_back({Ref(state), std::max(fadeLength, 0.0f), mode});
    return state;
}

void Animation::Stop() {
    for (const Ref<AnimationState>& s : m_states) StopState(*s);
    m_queue.clear();
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) StopState(*s);
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = GetState(name);
    return s && s->m_enabled;
}

void Animation::Rewind() {
    for (const Ref<AnimationState>& s : m_states) s->m_time = 0.0f;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name)) s->m_time = 0.0f;
}

// The first mode that is not Default wins: the state's, the component's, then the clip's. A Loop
// clip on a component set to Once therefore plays once.
WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    if (state.m_wrapMode != WrapMode::Default) return state.m_wrapMode;
    if (m_wrapMode != WrapMode::Default) return m_wrapMode;
    return state.clip() ? state.clip()->wrapMode() : WrapMode::Default;
}

void Animation::Step(float deltaTime) {
    // A delta of 0 passes: no time goes by, but a queued state can still start.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) return;
    for (const Ref<AnimationState>& s : m_states) {
        AnimationState& state = *s;
        if (!state.m_enabled) continue;
        if (state.m_fading) {
            const float step = state.m_fadeRate * deltaTime;
            const float gap = state.m_fadeTarget - state.m_weight;
            // Lands exactly on the target instead of stepping over it. From 0 to 1 in 0.5 s the
            // rate is 2 a second, so steps of 0.125 s give 0.25, 0.5, 0.75 and 1.
            if (std::fabs(gap) <= step) {
                state.m_weight = state.m_fadeTarget;
                state.m_fading = false;
            } else {
                state.m_weight += gap > 0.0f ? step : -step;
            }
            if (!state.m_fading && state.m_stopAtZero && state.m_weight <= 0.0f) {
                StopState(state);
                continue;
            }
        }
        state.m_time += deltaTime * state.m_speed;
        // With length 1.2, a state at 1.15 that moves by 0.1 gets to 1.25 and stops if it plays
        // once. A negative speed ends the play below 0, and a clip of length 0 ends on its first
        // step.
        const float length = state.length();
        const WrapMode wrap = EffectiveWrap(state);
        // Once (and Default) ends the play and rewinds; ClampForever stays at the end, still playing.
        if ((wrap == WrapMode::Default || wrap == WrapMode::Once) &&
            (state.m_time >= length || state.m_time < 0.0f))
            StopState(state);
        else if (wrap == WrapMode::ClampForever)
            state.m_time = std::clamp(state.m_time, 0.0f, length);
    }
    // Queued states start once every other state has stopped.
    while (!m_queue.empty()) {
        const Queued& next = m_queue.front();
        const bool othersPlaying = std::any_of(m_states.begin(), m_states.end(), [&](const auto& s) {
            return s->m_enabled && s.get() != next.state.get();
        });
        // Entries start in order, so a looping state holds back the front entry for another state,
        // and all behind it, until it is stopped.
        if (othersPlaying) break;
        // Copied because pop_front destroys the entry `next` refers to; the copy also keeps the
        // state, and the name passed on, alive during the call.
        const Queued q = next;
        m_queue.pop_front();
        if (q.fadeLength < 0.0f)
            Play(q.state->name(), q.mode);
        else
            CrossFade(q.state->name(), q.fadeLength, q.mode);
    }
}

void Animation::Start() {
    Behaviour::Start();
    if (m_playAutomatically) Play();
}

void Animation::Update() {
    Step(Time::deltaTime());
}

}  // namespace KestroEngine
