/*
 * Fills a controller's layers with states, transitions, events and curves, either by direct Add
 * calls or through FromJson, which parses the text and uses those same calls, so both routes meet
 * the same checks. AddLayer and AddState hand back indices that later calls take, so a layer must
 * exist before its states, and a state before its events, curves and transitions. Names are hashed
 * with Animator::StringToHash as they are added, and FindState looks states up by those hashes.
 * Bad input throws from the builders; FromJson turns the exception into an error text and an empty
 * Ref.
 */
#include "engine/scene/AnimatorController.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/Animator.h"

namespace KestroEngine {

int AnimatorController::AddParameter(std::string name, int defaultValue) {
    const int hash = Animator::StringToHash(name);
    m_parameters.push_back(Parameter{std::move(name), hash, defaultValue});
    return static_cast<int>(m_parameters.size()) - 1;
}

int AnimatorController::AddLayer(std::string name) {
    m_layers.push_back(Layer{std::move(name), 0, {}, {}});
    return static_cast<int>(m_layers.size()) - 1;
}

int AnimatorController::AddState(int layer, std::string name, float length, bool loop, float speed) {
    // at() also catches a negative layer: -1 cast to size_t becomes a huge index and throws
    // std::out_of_range.
    Layer& l = m_layers.at(static_cast<size_t>(layer));
    State s;
    // Both hashes need the name intact, so they come before the move. State "Idle" in layer "Base
    // Layer" gets the hash of "Base Layer.Idle" and that of "Idle".
    s.fullPathHash = Animator::StringToHash(l.name + "." + name);
    s.shortNameHash = Animator::StringToHash(name);
    s.name = std::move(name);
    // Negative or non-finite lengths would poison every normalised time derived from them.
    s.length = std::isfinite(length) && length > 0.0f ? length : 0.0f;
    // Zero and negative speeds are kept; only NaN and infinity fall back to 1.
    s.speed = std::isfinite(speed) ? speed : 1.0f;
    s.loop = loop;
    l.states.push_back(std::move(s));
    return static_cast<int>(l.states.size()) - 1;
}

// The returned reference points into the layer's vector, so the next AddTransition on that layer
// may invalidate it: fill in exit time and conditions first. Both states must already be in the
// layer, since the indices are checked against the current count.
AnimatorController::Transition& AnimatorController::AddTransition(int layer, int fromState, int toState,
                                                                  float duration) {
    Layer& l = m_layers.at(static_cast<size_t>(layer));
    const int count = static_cast<int>(l.states.size());
    if (fromState < -1 || fromState >= count || toState < 0 || toState >= count)
        throw std::out_of_range("transition names a state outside its layer");
    Transition t;
    t.fromState = fromState;
    t.toState = toState;
    t.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

void AnimatorController::AddEvent(int layer, int state, Event event) {
    State& s = m_layers.at(static_cast<size_t>(layer)).states.at(static_cast<size_t>(state));
    if (event.function.empty())
        throw std::invalid_argument("state \"" + s.name + "\": an event names no function");
    // A time equal to the length is accepted, so an event can sit at the very end of the clip; a
    // state of length 0 takes only time 0.
    if (!std::isfinite(event.time) || event.time < 0.0f || event.time > s.length)
        throw std::invalid_argument("state \"" + s.name + "\": event " + event.function +
                                    " lies outside the clip");
    // Passing over equal times puts the new event after those already there, so events at one time
    // keep the order they were added: into 0.2, 0.5, 0.9 another 0.5 goes in third place.
    auto at = s.events.begin();
    while (at != s.events.end() && at->time <= event.time) ++at;
    s.events.insert(at, std::move(event));
}

void AnimatorController::AddCurve(int layer, int state, Curve curve) {
    State& s = m_layers.at(static_cast<size_t>(layer)).states.at(static_cast<size_t>(state));
    const std::string where = "state \"" + s.name + "\": curve " + curve.type + "." + curve.field;
    if (curve.type.empty() || curve.field.empty())
        throw std::invalid_argument(where + " names no type or field");
    // An empty path passes, as does "Arm/Hand"; "/Arm", "Arm/" and "Arm//Hand" are refused because
    // each holds an empty segment.
    if (curve.path.starts_with('/') || curve.path.ends_with('/') ||
        curve.path.find("//") != std::string::npos)
        throw std::invalid_argument(where + " has a malformed path");
    const auto& keys = curve.curve.keys();
    if (keys.empty()) throw std::invalid_argument(where + " has no keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& k = keys[i];
        // Infinite tangents are stepped keys; times and values must be finite.
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || std::isnan(k.inTangent) ||
            std::isnan(k.outTangent))
            throw std::invalid_argument(where + " has a key that is not finite");
        if (i > 0 && !(keys[i - 1].time < k.time))
            throw std::invalid_argument(where + " has two keys at one time");
    }
    s.curves.push_back(std::move(curve));
}

int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return -1;
    const auto& states = m_layers[static_cast<size_t>(layer)].states;
    // Index order decides: the first state matching by either hash is returned, so duplicate names
    // resolve to the lowest index.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].fullPathHash == hash || states[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::ReleaseContents() {
    m_parameters.clear();
    m_layers.clear();
}

namespace {

using nlohmann::json;

// Names resolve by text, and an unknown one throws into FromJson's catch instead of returning -1,
// which a transition would take as the any-state.
int StateIndex(const AnimatorController::Layer& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    throw std::runtime_error("layer \"" + layer.name + "\" has no state \"" + name + "\"");
}

AnimatorController::ConditionMode ModeOf(const std::string& text) {
    using Mode = AnimatorController::ConditionMode;
    if (text == "Equals") return Mode::Equals;
    if (text == "NotEqual") return Mode::NotEqual;
    if (text == "Greater") return Mode::Greater;
    if (text == "Less") return Mode::Less;
    throw std::runtime_error("unknown condition mode \"" + text + "\"");
}

// A condition value is a number or a name whose hash it stands for (a state path, typically).
int ConditionValue(const json& v) {
    if (v.is_string()) return Animator::StringToHash(v.get<std::string>());
    const auto n = v.get<int64_t>();
    // Both spellings of a 32-bit hash are accepted, signed and unsigned: 4294967295 becomes -1,
    // the same int StringToHash yields for those bits. 4294967296 is refused rather than cut down
    // to 0.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<uint32_t>::max())
        throw std::runtime_error("condition value out of range");
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(n)));
}

}  // namespace

Ref<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
    try {
        const json doc = json::parse(text);
        auto controller = MakeRef<AnimatorController>();
        for (const json& p : doc.value("parameters", json::array()))
            controller->AddParameter(p.at("name").get<std::string>(), p.value("default", 0));
        for (const json& lj : doc.at("layers")) {
            const int layer = controller->AddLayer(lj.at("name").get<std::string>());
            Layer& l = controller->m_layers.back();
            for (const json& s : lj.at("states")) {
                const int state =
                    controller->AddState(layer, s.at("name").get<std::string>(), s.value("length", 1.0f),
                                         s.value("loop", false), s.value("speed", 1.0f));
                for (const json& ej : s.value("events", json::array()))
                    controller->AddEvent(
                        layer, state,
                        Event{ej.at("time").get<float>(), ej.at("function").get<std::string>(),
                              ej.value("string", std::string())});
                for (const json& cj : s.value("curves", json::array())) {
                    std::vector<Keyframe> keys;
                    for (const json& kj : cj.at("keys"))
                        keys.push_back(Keyframe{kj.at("time").get<float>(), kj.at("value").get<float>(),
                                                kj.value("inTangent", 0.0f), kj.value("outTangent", 0.0f)});
                    // Keys out of order are a mistake in the clip, not something to sort quietly.
                    for (size_t i = 1; i < keys.size(); ++i)
                        if (!(keys[i - 1].time < keys[i].time))
                            throw std::runtime_error("a curve of state \"" + l.states.back().name +
                                                     "\" has keys out of order");
                    controller->AddCurve(
                        layer, state,
                        Curve{cj.value("path", std::string()), cj.at("type").get<std::string>(),
                              cj.at("field").get<std::string>(), AnimationCurve(std::move(keys))});
                }
            }
            // Index 0 is the default state unless the text names another, so an empty layer would
            // leave it pointing at nothing.
            if (l.states.empty()) throw std::runtime_error("layer \"" + l.name + "\" has no states");
            // Resolved after the layer's states are read, so their order in the text does not
            // matter. The contains test is needed: operator[] on a const json must not be given an
            // absent key.
            if (lj.contains("defaultState"))
                l.defaultState = StateIndex(l, lj["defaultState"].get<std::string>());
            for (const json& tj : lj.value("transitions", json::array())) {
                // "Any" is reserved here: it becomes -1 even if a state bears that name.
                const std::string from = tj.value("from", std::string("Any"));
                const int fromIndex = from == "Any" ? -1 : StateIndex(l, from);
                Transition& t =
                    controller->AddTransition(layer, fromIndex, StateIndex(l, tj.at("to").get<std::string>()),
                                              tj.value("duration", 0.0f));
                // An explicit null counts as no exit time, leaving hasExitTime false.
                if (tj.contains("exitTime") && !tj["exitTime"].is_null()) {
                    t.hasExitTime = true;
                    t.exitTime = tj["exitTime"].get<float>();
                }
                for (const json& cj : tj.value("conditions", json::array()))
                    t.conditions.push_back(Condition{
                        Animator::StringToHash(cj.at("parameter").get<std::string>()),
                        ModeOf(cj.value("mode", std::string("Equals"))), ConditionValue(cj.at("value"))});
            }
        }
        if (controller->m_layers.empty()) throw std::runtime_error("no layers");
        return controller;
    } catch (const std::exception& e) {
        // The half-built controller belongs to the try block and is out of reach here, so callers
        // get a whole controller or an empty Ref. On success error is left untouched.
        if (error) *error = std::string("animator controller: ") + e.what();
        return {};
    }
}

}  // namespace KestroEngine
