#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/core/QualitySettings.h"

namespace KestroLua {

using namespace KestroEngine;

void BlendWeightsWrap::Register(Registrar& reg) {
    reg.Enum<BlendWeights>("BlendWeights")
        .Value("OneBone", BlendWeights::OneBone)
        .Value("TwoBones", BlendWeights::TwoBones)
        .Value("FourBones", BlendWeights::FourBones);
}

}  // namespace KestroLua
