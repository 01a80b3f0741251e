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
    Layer& l = m_layers.at(static_cast<size_t>(layer));
    State s;
    s.fullPathHash = Animator::StringToHash(l.name + "." + name);
    s.shortNameHash = Animator::StringToHash(name);
    s.name = std::move(name);
    // Negative or non-finite lengths would poison every normalised time derived from them.
    s.length = std::isfinite(length) && length > 0.0f ? length : 0.0f;
    s.speed = std::isfinite(speed) ? speed : 1.0f;
    s.loop = loop;
    l.states.push_back(std::move(s));
    return static_cast<int>(l.states.size()) - 1;
}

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

int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return -1;
    const auto& states = m_layers[static_cast<size_t>(layer)].states;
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
            for (const json& s : lj.at("states"))
                controller->AddState(layer, s.at("name").get<std::string>(), s.value("length", 1.0f),
                                     s.value("loop", false), s.value("speed", 1.0f));
            Layer& l = controller->m_layers.back();
            if (l.states.empty()) throw std::runtime_error("layer \"" + l.name + "\" has no states");
            if (lj.contains("defaultState"))
                l.defaultState = StateIndex(l, lj["defaultState"].get<std::string>());
            for (const json& tj : lj.value("transitions", json::array())) {
                const std::string from = tj.value("from", std::string("Any"));
                const int fromIndex = from == "Any" ? -1 : StateIndex(l, from);
                Transition& t =
                    controller->AddTransition(layer, fromIndex, StateIndex(l, tj.at("to").get<std::string>()),
                                              tj.value("duration", 0.0f));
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
        if (error) *error = std::string("animator controller: ") + e.what();
        return {};
    }
}

}  // namespace KestroEngine
