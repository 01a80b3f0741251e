#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// The state machine an animator plays: integer parameters and layers of states joined by transitions
// that fire on parameter conditions. States are known by the hash of their full path ("Layer.State").
class AnimatorController : public Asset {
public:
    static constexpr std::string_view kTypeName = "AnimatorController";

    struct Parameter {
        std::string name;
        int nameHash = 0;
        int defaultValue = 0;
    };
    struct State {
        std::string name;
        int fullPathHash = 0;
        int shortNameHash = 0;
        float length = 1.0f;  // seconds of one play of its clip
        float speed = 1.0f;
        bool loop = false;
    };
    enum class ConditionMode { Equals, NotEqual, Greater, Less };
    struct Condition {
        int parameterHash = 0;
        ConditionMode mode = ConditionMode::Equals;
        int value = 0;
    };
    // `fromState` -1 is the any-state: it may leave every state except its own target.
    struct Transition {
        int fromState = -1;
        int toState = 0;
        float duration = 0.0f;  // seconds of cross-fade
        bool hasExitTime = false;
        float exitTime = 1.0f;  // normalised time of the source from which it may fire
        std::vector<Condition> conditions;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    std::string_view typeName() const noexcept override { return kTypeName; }

    // Building in code (tests, tools). Indices returned are the state's index in its layer.
    int AddParameter(std::string name, int defaultValue = 0);
    int AddLayer(std::string name);
    int AddState(int layer, std::string name, float length, bool loop, float speed = 1.0f);
    Transition& AddTransition(int layer, int fromState, int toState, float duration = 0.0f);

    const std::vector<Parameter>& parameters() const noexcept { return m_parameters; }
    const std::vector<Layer>& layers() const noexcept { return m_layers; }
    // (layer, state index) of a full-path or short-name hash in the given layer; -1 when absent.
    int FindState(int layer, int hash) const;

    // The JSON form stored in packs:
    // {"parameters":[{"name":"index","default":0}],
    //  "layers":[{"name":"Base Layer","defaultState":"Idle",
    //             "states":[{"name":"Idle","length":1.2,"loop":true,"speed":1}],
    //             "transitions":[{"from":"Any","to":"Run","duration":0.1,"exitTime":0.9,
    //                             "conditions":[{"parameter":"index","mode":"Equals","value":5}]}]}]}
    // Null with `error` set for malformed text or dangling names.
    static Ref<AnimatorController> FromJson(std::string_view text, std::string* error);

protected:
    void ReleaseContents() override;

private:
    std::vector<Parameter> m_parameters;
    std::vector<Layer> m_layers;
};

}  // namespace KestroEngine
