#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/AnimatorController.h"

namespace KestroEngine {

// What an animator reports of the state a layer plays.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0.0f;  // plays so far; keeps growing past 1
    float length = 0.0f;          // seconds of one play at the state's own speed
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

struct AnimatorTransitionInfo {
    int nameHash = 0;  // full-path hash of the destination state
    float normalizedTime = 0.0f;
};

// Plays an animator controller: per layer one current state, advanced by the frame time times `speed`,
// and the controller's transitions, which fire when their parameter conditions hold and cross-fade
// for their duration. Nothing is skinned; the timing is what the host reads.
//
// Clip events reached during a step, in each loop of a looping clip and however many one step passes,
// go as messages to the animator's object (SendMessage) in time order, after the step; they stop once a
// handler disables or destroys the animator. Clip curves of each layer's current state (the source
// while a transition runs) are written into their component fields after every step.
class Animator : public Behaviour {
    KESTRO_COMPONENT(Animator)

public:
    enum class CullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
    // Which clock the per-frame step advances on.
    enum class UpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

    Animator();

    // The zlib CRC-32 of the name's bytes, its 32 bits read as a signed int. Stable across runs and
    // platforms, so hashes written into scripts and controller assets stay valid.
    static int StringToHash(std::string_view name);

    const Ref<AnimatorController>& runtimeAnimatorController() const noexcept { return m_controller; }
    // Resets every layer to its default state and every parameter to its default.
    void setRuntimeAnimatorController(Ref<AnimatorController> controller);

    float speed() const noexcept { return m_speed; }
    void setSpeed(float speed) noexcept { m_speed = speed; }
    CullingMode cullingMode() const noexcept { return m_cullingMode; }
    void setCullingMode(CullingMode mode) noexcept { m_cullingMode = mode; }
    UpdateMode updateMode() const noexcept { return m_updateMode; }
    void setUpdateMode(UpdateMode mode) noexcept { m_updateMode = mode; }
    int layerCount() const noexcept { return static_cast<int>(m_layers.size()); }

    void SetInteger(int nameHash, int value) { m_ints[nameHash] = value; }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int nameHash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // The layer's current state (the source while a transition runs); all zero for a missing layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Jumps to the state at once, ending any transition; layer -1 takes the first layer holding it.
    // Unknown states are ignored.
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Advances by deltaTime seconds (times `speed`), fires transitions, writes curves, sends events.
    void Update(float deltaTime);

protected:
    void Update() override;
    // Drops the curve targets: they may be components of this object, which would keep each other.
    void OnDestroyed() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;  // seconds into the current state
        int next = -1;      // transition target, -1 when none runs
        float nextTime = 0.0f;
        float transitionTime = 0.0f;
        float transitionDuration = 0.0f;
        bool fresh = true;  // entered since the last step: events at its very start are still due
        bool nextFresh = false;
    };
    // Where a curve writes; found on first use.
    struct CurveTarget {
        enum class Kind { Unresolved, Float, Int, Bool, Missing };
        Kind kind = Kind::Unresolved;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
    };

    AnimatorStateInfo InfoOf(int layer, int state, float time) const;
    float NormalizedTime(int layer, int state, float time) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void FireTransitions(int layer);
    void StepLayer(int layer, float dt);
    void CollectEvents(int layer, int state, float from, float to, bool fresh);
    void WriteCurves(int layer);
    CurveTarget& TargetOf(int layer, int state, int curve);
    void Resolve(CurveTarget& target, const AnimatorController::Curve& curve);
    void SendEvents();

    Ref<AnimatorController> m_controller;
    std::vector<LayerState> m_layers;
    std::unordered_map<int, int> m_ints;
    std::vector<std::vector<size_t>> m_curveBase;  // per layer and state: the index of its first target
    std::vector<CurveTarget> m_targets;
    std::vector<const AnimatorController::Event*> m_due;
    float m_speed = 1.0f;
    CullingMode m_cullingMode = CullingMode::AlwaysAnimate;
    UpdateMode m_updateMode = UpdateMode::Normal;
};

}  // namespace KestroEngine
