/*
 * Runs an animator controller's state machine, one current state and at most one next state per
 * layer. Setting the controller builds the per-layer and per-curve tables that the other methods
 * index, so it comes before any playing. Update then steps each layer, which moves time, gathers
 * due events and fires transitions, and writes the current state's curves into component fields.
 * Events wait in m_due until all layers are done, because their handlers can change the animator.
 */
#include "engine/scene/Animator.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Animator, &Behaviour::StaticType(), [](auto& t) {
    // Bound to the setter because a new controller needs its tables rebuilt; the speed is a plain
    // field.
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
        // Passing the running value back in makes the pieces hash as one unbroken run of bytes.
        crc = crc32(crc, bytes, piece);
        bytes += piece;
        left -= piece;
    }
    // The 32 bits are kept as they are, so a hash with the top bit set is negative: "123456789"
    // has the CRC-32 0xCBF43926 and gives -873187034.
    return std::bit_cast<int32_t>(static_cast<uint32_t>(crc));
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    // Either the full path or the short name matches.
    return hash == fullPathHash || hash == shortNameHash;
}

Animator::Animator() {
    SetFrameHooks(kUpdate);
}

void Animator::setRuntimeAnimatorController(Ref<AnimatorController> controller) {
    m_controller = std::move(controller);
    // All tables are cleared before the null check, so nothing indexed by the old controller's
    // layers and states outlives it.
    m_layers.clear();
    m_ints.clear();
    m_curveBase.clear();
    m_targets.clear();
    if (!m_controller) return;
    // Parameters go back to their defaults; values set under the old controller are lost.
    for (const auto& p : m_controller->parameters()) m_ints[p.nameHash] = p.defaultValue;
    // Gives each state the index of its first target in one flat array. States with 2, 0 and 3
    // curves get the bases 0, 2 and 2, and the next layer starts at 5.
    size_t curves = 0;
    for (const auto& layer : m_controller->layers()) {
        LayerState s;
        s.state = layer.defaultState;
        m_layers.push_back(s);
        auto& bases = m_curveBase.emplace_back();
        for (const auto& state : layer.states) {
            bases.push_back(curves);
            curves += state.curves.size();
        }
    }
    m_targets.resize(curves);
}

int Animator::GetInteger(int nameHash) const {
    const auto it = m_ints.find(nameHash);
    // An unknown parameter reads as 0, so a condition on it compares against 0.
    return it == m_ints.end() ? 0 : it->second;
}

// Whole loops are counted, not wrapped: a state of length 2 at time 5 gives 2.5. The indices are
// not checked here, so callers pass valid ones.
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
    // The playing time at the state's own speed: 2 s at speed -0.5 takes 4 s. Speed 0 keeps the
    // plain length and avoids a division by zero.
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
    // This test also covers a missing controller and a layer out of range, so the indexing below
    // is valid.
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
    // The share of the transition done: 0.1 s into 0.25 s gives 0.4.
    const float t = l.transitionDuration > 0.0f ? l.transitionTime / l.transitionDuration : 1.0f;
    return {target.fullPathHash, t};
}

bool Animator::HasState(int layer, int stateHash) const {
    return m_controller && m_controller->FindState(layer, stateHash) >= 0;
}

// A negative layer searches all layers from 0 and plays in the first that has the state. An
// unknown state or a layer past the end changes nothing.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!m_controller) return;
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : layer;
    for (int i = first; i <= last && i < layerCount(); ++i) {
        const int state = m_controller->FindState(i, stateHash);
        if (state < 0) continue;
        LayerState& l = m_layers[static_cast<size_t>(i)];
        l.state = state;
        // The start is given as a share of the length: 0.5 in a 2 s state starts at 1 s.
        l.time = normalizedTime *
                 m_controller->layers()[static_cast<size_t>(i)].states[static_cast<size_t>(state)].length;
        // Drops a transition under way, which would otherwise replace the state just chosen when
        // it ends.
        l.next = -1;
        // Lets an event lying exactly on the start time be sent by the next step.
        l.fresh = true;
        return;
    }
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::ConditionMode;
    // All conditions must hold, so a transition without conditions passes.
    for (const auto& c : t.conditions) {
        const int v = GetInteger(c.parameterHash);
        const bool ok = (c.mode == Mode::Equals && v == c.value) ||
                        (c.mode == Mode::NotEqual && v != c.value) ||
                        (c.mode == Mode::Greater && v > c.value) || (c.mode == Mode::Less && v < c.value);
        if (!ok) return false;
    }
    return true;
}

// Called while no transition runs. Within each of the two passes list order decides, and the first
// match ends the search, so a step fires one transition at most.
void Animator::FireTransitions(int layer) {
    LayerState& l = m_layers[static_cast<size_t>(layer)];
    const auto& transitions = m_controller->layers()[static_cast<size_t>(layer)].transitions;
    // Any-state transitions are looked at before the current state's own, and none goes back to itself.
    for (const bool anyState : {true, false}) {
        for (const auto& t : transitions) {
            if ((t.fromState == -1) != anyState) continue;
            if (!anyState && t.fromState != l.state) continue;
            if (t.toState == l.state) continue;
            // The normalized time keeps growing over loops, so an exit time of 0.75 still counts
            // as reached at 1.1 in the second loop.
            if (t.hasExitTime && NormalizedTime(layer, l.state, l.time) < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Without a duration the switch is immediate; otherwise the old state stays current
            // until StepLayer ends the transition.
            if (t.duration <= 0.0f) {
                l.state = t.toState;
                l.time = 0.0f;
                l.fresh = true;
            } else {
                l.next = t.toState;
                l.nextTime = 0.0f;
                l.transitionTime = 0.0f;
                l.transitionDuration = t.duration;
                l.nextFresh = true;
            }
            return;
        }
    }
}

void Animator::StepLayer(int layer, float dt) {
    LayerState& l = m_layers[static_cast<size_t>(layer)];
    const auto& states = m_controller->layers()[static_cast<size_t>(layer)].states;
    const float from = l.time;
    l.time += dt * states[static_cast<size_t>(l.state)].speed;
    // The exchange clears the flag as it reads it, so the start time is included in one step only.
    CollectEvents(layer, l.state, from, l.time, std::exchange(l.fresh, false));
    if (l.next >= 0) {
        const float nextFrom = l.nextTime;
        l.nextTime += dt * states[static_cast<size_t>(l.next)].speed;
        CollectEvents(layer, l.next, nextFrom, l.nextTime, std::exchange(l.nextFresh, false));
        // Counts the animator's scaled time, not the speed of either state.
        l.transitionTime += dt;
        if (l.transitionTime >= l.transitionDuration) {
            l.state = l.next;
            // The next state keeps the time it reached during the transition, so it does not
            // restart, and its events so far are not sent again.
            l.time = l.nextTime;
            l.next = -1;
        }
        // Even when the transition has just ended, the new state's own transitions wait for the
        // next step.
        return;
    }
    FireTransitions(layer);
}

void Animator::CollectEvents(int layer, int state, float from, float to, bool fresh) {
    const auto& s = m_controller->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    if (s.events.empty() || !(to >= from)) return;  // clips played backwards send nothing
    // The range leaves out `from` and includes `to`, so steps 0.4 to 0.5 and 0.5 to 0.6 send an
    // event at 0.5 once. A fresh state includes `from` as well, or an event at 0 would be missed.
    auto due = [&](float at) { return (at > from || (fresh && at >= from)) && at <= to; };
    if (!s.loop || !(s.length > 0.0f)) {
        for (const auto& e : s.events)
            if (due(e.time)) m_due.push_back(&e);
        return;
    }
    // Each loop of the clip passed in this step, oldest first; a huge step sends at most the last 64.
    constexpr double kMaxLoops = 64;
    const double length = s.length;
    // Starts at the loop that holds `from`. With length 1 and a step from 0.9 to 2.2, loops 0 to 2
    // are looked at, and an event at 0.1 is due at 1.1 and 2.1.
    double first = std::floor(std::max(0.0f, from) / length);
    const double last = std::floor(to / length);
    if (last - first > kMaxLoops) first = last - kMaxLoops;
    for (double k = first; k <= last; k += 1.0)
        for (const auto& e : s.events)
            if (due(static_cast<float>(k * length + e.time))) m_due.push_back(&e);
}

Animator::CurveTarget& Animator::TargetOf(int layer, int state, int curve) {
    // With the bases 0, 2 and 2, curve 1 of state 2 is target 3.
    return m_targets[m_curveBase[static_cast<size_t>(layer)][static_cast<size_t>(state)] +
                     static_cast<size_t>(curve)];
}

void Animator::Resolve(CurveTarget& target, const AnimatorController::Curve& curve) {
    using Kind = CurveTarget::Kind;
    // Set first, so that every early way out leaves a target WriteCurves skips instead of
    // searching again each frame.
    target.kind = Kind::Missing;
    SceneObject* object = sceneObject();
    if (!object) return;
    // An empty path means the animator's own object.
    if (!curve.path.empty()) {
        Transform* child = object->transform().Find(curve.path);
        object = child ? child->sceneObject() : nullptr;
    }
    // By the names of each component's type and its bases, so types named only in data still match.
    auto isA = [&](const Component& c) {
        for (const TypeInfo* t = c.typeInfo(); t; t = t->base())
            if (t->name() == curve.type) return true;
        return false;
    };
    Component* component = nullptr;
    if (object)
        for (const Ref<Component>& c : object->components())
            if (c && isA(*c)) {
                component = c.get();
                // The first match in component order is taken, even if a later component also has
                // the type.
                break;
            }
    const FieldInfo* field = component ? component->typeInfo()->FindField(curve.field) : nullptr;
    if (field) {
        SaveContext save(*object);
        // The field's kind is read from the JSON type of its saved value. The integer test comes
        // before the general one, which is true for integers too.
        const nlohmann::json now = field->save(*component, save);
        target.kind = now.is_boolean()          ? Kind::Bool
                      : now.is_number_integer() ? Kind::Int
                      : now.is_number()         ? Kind::Float
                                                : Kind::Missing;
    }
    if (target.kind == Kind::Missing) {
        Log::Warning("Animator " + Path() + ": the curve of " + curve.type + "." + curve.field + " at \"" +
                     curve.path + "\" has no float, integer or bool field to write");
        return;
    }
    target.component = Ref(component);
    target.field = field;
}

void Animator::WriteCurves(int layer) {
    using Kind = CurveTarget::Kind;
    // During a transition this is still the outgoing state; the incoming one writes nothing until
    // it becomes current.
    const LayerState& l = m_layers[static_cast<size_t>(layer)];
    const auto& s = m_controller->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
    if (s.curves.empty()) return;
    float at = l.time;
    // Time 2.5 in a loop of length 1 samples at 0.5; without a loop it holds the end at 1. A state
    // without a length is sampled at its raw time.
    if (s.length > 0.0f) at = s.loop ? std::fmod(std::max(at, 0.0f), s.length) : std::min(at, s.length);
    LoadContext load("animation curve");
    for (size_t i = 0; i < s.curves.size(); ++i) {
        const auto& curve = s.curves[i];
        CurveTarget& target = TargetOf(layer, l.state, static_cast<int>(i));
        // Looked up on first use, and again when the component reference has become null.
        if (target.kind == Kind::Unresolved || (target.kind != Kind::Missing && !target.component))
            Resolve(target, curve);
        if (target.kind == Kind::Missing) continue;
        const float value = curve.curve.Evaluate(at);
        // Curves yield floats, so bools switch above 0.5 and integers round to nearest, halves
        // away from zero: 2.5 gives 3.
        const nlohmann::json written = target.kind == Kind::Bool  ? nlohmann::json(value > 0.5f)
                                       : target.kind == Kind::Int ? nlohmann::json(std::lround(value))
                                                                  : nlohmann::json(value);
        try {
            target.field->load(*target.component, written, load);
        } catch (const std::exception& e) {
            Log::Warning("Animator " + Path() + ": the curve of " + curve.type + "." + curve.field +
                         " cannot be written: " + e.what());
            // The curve is skipped from now on, so the warning is not repeated each frame.
            target.kind = Kind::Missing;
        }
    }
}

void Animator::SendEvents() {
    if (m_due.empty()) return;
    // Handlers may play, replace the controller or destroy the animator: keep what is needed.
    const Ref<Animator> self(this);
    // The collected pointers lead into this controller's events and would dangle if a handler
    // replaced it and nothing else held it.
    const Ref<AnimatorController> controller = m_controller;
    std::vector<const AnimatorController::Event*> due;
    // Takes the list away first, so a handler that steps the animator fills m_due without
    // disturbing this loop.
    due.swap(m_due);
    for (const auto* e : due) {
        SceneObject* object = sceneObject();
        // Tested again before each event, as the handler before it may have destroyed or disabled
        // the animator; the rest are then dropped.
        if (IsDestroyed() || !object || !isActiveAndEnabled()) break;
        if (!object->SendMessage(e->function, e->argument))
            Log::Warning("Animator " + Path() + ": no component took the animation event " + e->function);
    }
    due.clear();
    if (m_due.empty()) m_due.swap(due);  // keep the capacity
}

void Animator::Update(float deltaTime) {
    if (!m_controller || !std::isfinite(deltaTime)) return;
    const float dt = deltaTime * m_speed;
    for (int i = 0; i < layerCount(); ++i) {
        StepLayer(i, dt);
        // Layers write in order, so where two of them drive the same field the later layer's value
        // stays.
        WriteCurves(i);
    }
    SendEvents();
}

void Animator::OnDestroyed() {
    Behaviour::OnDestroyed();
    // Lets go of the components the targets refer to. Clearing m_due is also fine from within a
    // handler, as SendEvents loops over its own list.
    m_targets.clear();
    m_due.clear();
}

void Animator::Update() {
    Update(m_updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace KestroEngine
