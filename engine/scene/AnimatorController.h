#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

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
    // A clip event: at `time` seconds into each play of the clip, the message `function` with `argument`
    // goes to the animator's scene object.
    struct Event {
        float time = 0.0f;
        std::string function;
        std::string argument;
    };
    // A float curve over the clip's time, written each frame into the serialized field `field` of the
    // first component of type `type` on the object at `path` under the animator's ("" the animator's
    // own object). Bool fields take value > 0.5, integer fields the rounded value.
    struct Curve {
        std::string path;
        std::string type;
        std::string field;
        AnimationCurve curve;
    };
    struct State {
        std::string name;
        int fullPathHash = 0;
        int shortNameHash = 0;
        float length = 1.0f;  // seconds of one play of its clip
        float speed = 1.0f;
        bool loop = false;
        std::vector<Event> events;  // in time order
        std::vector<Curve> curves;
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
    // Throws std::invalid_argument for a time outside the clip or an empty function name.
    void AddEvent(int layer, int state, Event event);
    // Throws std::invalid_argument for a curve without keys, with keys out of order or not finite, or
    // without a type or field.
    void AddCurve(int layer, int state, Curve curve);

    const std::vector<Parameter>& parameters() const noexcept { return m_parameters; }
    const std::vector<Layer>& layers() const noexcept { return m_layers; }
    // (layer, state index) of a full-path or short-name hash in the given layer; -1 when absent.
    int FindState(int layer, int hash) const;

    // The JSON form stored in packs:
    // {"parameters":[{"name":"index","default":0}],
    //  "layers":[{"name":"Base Layer","defaultState":"Idle",
    //             "states":[{"name":"Idle","length":1.2,"loop":true,"speed":1,
    //                        "events":[{"time":1.2,"function":"OnAnimationFinish","string":""}],
    //                        "curves":[{"path":"","type":"CameraManager","field":"aniDisFactor",
    //                                   "keys":[{"time":0,"value":1,"inTangent":0,"outTangent":0}]}]}],
    //             "transitions":[{"from":"Any","to":"Run","duration":0.1,"exitTime":0.9,
    //                             "conditions":[{"parameter":"index","mode":"Equals","value":5}]}]}]}
    // Null with `error` set for malformed text, dangling names, or events and curves refused as above.
    static Ref<AnimatorController> FromJson(std::string_view text, std::string* error);

protected:
    void ReleaseContents() override;

private:
    std::vector<Parameter> m_parameters;
    std::vector<Layer> m_layers;
};

}  // namespace KestroEngine
