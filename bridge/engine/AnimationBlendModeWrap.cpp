/*
 * Registers the animation blend modes as an enumeration for scripts, under the names Blend and
 * Additive.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/scene/AnimationTypes.h"

namespace KestroLua {

using namespace KestroEngine;

void AnimationBlendModeWrap::Register(Registrar& reg) {
    reg.Enum<AnimationBlendMode>("AnimationBlendMode")
        .Value("Blend", AnimationBlendMode::Blend)
        .Value("Additive", AnimationBlendMode::Additive);
}

}  // namespace KestroLua
