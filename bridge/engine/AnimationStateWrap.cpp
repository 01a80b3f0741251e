#include "bridge/Bridge.h"
#include "bridge/engine/AnimationArgs.h"
#include "bridge/engine/AnimationWraps.h"
#include "engine/scene/AnimationState.h"

namespace KestroLua {

using namespace KestroEngine;

void AnimationStateWrap::Register(Registrar& reg) {
    reg.Class<AnimationState, Object>("AnimationState")
        .Property("enabled", &AnimationState::enabled, &AnimationState::setEnabled)
        .Property("weight", &AnimationState::weight, &AnimationState::setWeight)
        .Property("wrapMode", &AnimationState::wrapMode,
                  [](AnimationState& s, WrapMode mode) { s.setWrapMode(WrapModeArg(mode)); })
        .Property("time", &AnimationState::time, &AnimationState::setTime)
        .Property("normalizedTime", &AnimationState::normalizedTime, &AnimationState::setNormalizedTime)
        .Property("speed", &AnimationState::speed, &AnimationState::setSpeed)
        .Property("normalizedSpeed", &AnimationState::normalizedSpeed, &AnimationState::setNormalizedSpeed)
        .Property("length", &AnimationState::length)
        .Property("layer", &AnimationState::layer, &AnimationState::setLayer)
        .Property("clip", &AnimationState::clip)
        .Property("name", [](const AnimationState& s) { return s.name(); })
        .Property("blendMode", &AnimationState::blendMode,
                  [](AnimationState& s, AnimationBlendMode mode) { s.setBlendMode(BlendModeArg(mode)); });
}

}  // namespace KestroLua
