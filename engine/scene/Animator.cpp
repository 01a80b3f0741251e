#include "engine/scene/Animator.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Animator, &Behaviour::StaticType(), [](auto& t) {
    t.Property("controller", &Animator::runtimeAnimatorController, &Animator::setRuntimeAnimatorController);
    t.Field("m_speed", &Animator::m_speed);
})

int Animator::StringToHash(std::string_view name) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a uInt length; feed long names in pieces.
    const auto* bytes = reinterpret_cast<const Bytef*>(name.data());
    size_t left = name.size();
    while (left > 0) {
        const uInt piece = left > 0x40000000u ? 0x40000000u : static_cast<uInt>(left);
        crc = crc32(crc, bytes, piece);
        bytes += piece;
        left -= piece;
    }
    return std::bit_cast<int32_t>(static_cast<uint32_t>(crc));
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

Animator::Animator() {
    SetFrameHooks(kUpdate);
}

void Animator::setRuntimeAnimatorController(Ref<AnimatorController> controller) {
    m_controller = std::move(controller);
    m_layers.clear();
    m_ints.clear();
    if (!m_controller) return;
    for (const auto& p : m_controller->parameters()) m_ints[p.nameHash] = p.defaultValue;
    for (const auto& layer : m_controller->layers()) {
        LayerState s;
        s.state = layer.defaultState;
        m_layers.push_back(s);
    }
}

int Animator::GetInteger(int nameHash) const {
    const auto it = m_ints.find(nameHash);
    return it == m_ints.end() ? 0 : it->second;
}

float Animator::NormalizedTime(int layer, int state, float time) const {
    const auto& s = m_controller->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    return s.length > 0.0f ? time / s.length : 0.0f;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, float time) const {
    const auto& s = m_controller->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    AnimatorStateInfo info;
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.normalizedTime = NormalizedTime(layer, state, time);
    info.length = s.speed != 0.0f ? s.length / std::fabs(s.speed) : s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!m_controller || layer < 0 || layer >= layerCount()) return {};
    const LayerState& l = m_layers[static_cast<size_t>(layer)];
    return InfoOf(layer, l.state, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerState& l = m_layers[static_cast<size_t>(layer)];
    return InfoOf(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return m_controller && layer >= 0 && layer < layerCount() &&
           m_layers[static_cast<size_t>(layer)].next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerState& l = m_layers[static_cast<size_t>(layer)];
    const auto& target =
        m_controller->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(l.next)];
    const float t = l.transitionDuration > 0.0f ? l.transitionTime / l.transitionDuration : 1.0f;
    return {target.fullPathHash, t};
}

bool Animator::HasState(int layer, int stateHash) const {
    return m_controller && m_controller->FindState(layer, stateHash) >= 0;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!m_controller) return;
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : layer;
    for (int i = first; i <= last && i < layerCount(); ++i) {
        const int state = m_controller->FindState(i, stateHash);
        if (state < 0) continue;
        LayerState& l = m_layers[static_cast<size_t>(i)];
        l.state = state;
        l.time = normalizedTime *
                 m_controller->layers()[static_cast<size_t>(i)].states[static_cast<size_t>(state)].length;
        l.next = -1;
        return;
    }
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::ConditionMode;
    for (const auto& c : t.conditions) {
        const int v = GetInteger(c.parameterHash);
        const bool ok = (c.mode == Mode::Equals && v == c.value) ||
                        (c.mode == Mode::NotEqual && v != c.value) ||
                        (c.mode == Mode::Greater && v > c.value) || (c.mode == Mode::Less && v < c.value);
        if (!ok) return false;
    }
    return true;
}

void Animator::FireTransitions(int layer) {
    LayerState& l = m_layers[static_cast<size_t>(layer)];
    const auto& transitions = m_controller->layers()[static_cast<size_t>(layer)].transitions;
    // Any-state transitions are looked at before the current state's own, and none goes back to itself.
    for (const bool anyState : {true, false}) {
        for (const auto& t : transitions) {
            if ((t.fromState == -1) != anyState) continue;
            if (!anyState && t.fromState != l.state) continue;
            if (t.toState == l.state) continue;
            if (t.hasExitTime && NormalizedTime(layer, l.state, l.time) < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            if (t.duration <= 0.0f) {
                l.state = t.toState;
                l.time = 0.0f;
            } else {
                l.next = t.toState;
                l.nextTime = 0.0f;
                l.transitionTime = 0.0f;
                l.transitionDuration = t.duration;
            }
            return;
        }
    }
}

void Animator::StepLayer(int layer, float dt) {
    LayerState& l = m_layers[static_cast<size_t>(layer)];
    const auto& states = m_controller->layers()[static_cast<size_t>(layer)].states;
    l.time += dt * states[static_cast<size_t>(l.state)].speed;
    if (l.next >= 0) {
        l.nextTime += dt * states[static_cast<size_t>(l.next)].speed;
        l.transitionTime += dt;
        if (l.transitionTime >= l.transitionDuration) {
            l.state = l.next;
            l.time = l.nextTime;
            l.next = -1;
        }
        return;
    }
    FireTransitions(layer);
}

void Animator::Update(float deltaTime) {
    if (!m_controller || !std::isfinite(deltaTime)) return;
    const float dt = deltaTime * m_speed;
    for (int i = 0; i < layerCount(); ++i) StepLayer(i, dt);
}

void Animator::Update() {
    Update(m_updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace KestroEngine
