/*
 * Makes the easing tool available to scripts: one function and two enumerations. The individual
 * curves aren't registered here, so a script picks one by passing an EaseType to easeValue. The
 * names given as strings are the ones scripts use, so renaming one breaks the scripts that mention
 * it.
 */
#include "widgets/EaseToolWrap.h"

#include "bridge/Bridge.h"
#include "widgets/EaseTool.h"

using Ease = EaseTool::EaseType;

// Scripts pass the arguments in the order of the C++ function: ease type, start, end, progress.
void EaseToolWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<EaseTool>("EaseTool").Static<&EaseTool::easeValue>("easeValue");
}

// None and punch are registered too, though easeValue has no curve for them and returns 0. A value
// added to EaseType has to be added to this list by hand.
void EaseTool_EaseTypeWrap::Register(KestroLua::Registrar& reg) {
    reg.Enum<Ease>("EaseType")
        .Value("None", Ease::None)
        .Value("easeInQuad", Ease::easeInQuad)
        .Value("easeOutQuad", Ease::easeOutQuad)
        .Value("easeInOutQuad", Ease::easeInOutQuad)
        .Value("easeInCubic", Ease::easeInCubic)
        .Value("easeOutCubic", Ease::easeOutCubic)
        .Value("easeInOutCubic", Ease::easeInOutCubic)
        .Value("easeInQuart", Ease::easeInQuart)
        .Value("easeOutQuart", Ease::easeOutQuart)
        .Value("easeInOutQuart", Ease::easeInOutQuart)
        .Value("easeInQuint", Ease::easeInQuint)
        .Value("easeOutQuint", Ease::easeOutQuint)
        .Value("easeInOutQuint", Ease::easeInOutQuint)
        .Value("easeInSine", Ease::easeInSine)
        .Value("easeOutSine", Ease::easeOutSine)
        .Value("easeInOutSine", Ease::easeInOutSine)
        .Value("easeInExpo", Ease::easeInExpo)
        .Value("easeOutExpo", Ease::easeOutExpo)
        .Value("easeInOutExpo", Ease::easeInOutExpo)
        .Value("easeInCirc", Ease::easeInCirc)
        .Value("easeOutCirc", Ease::easeOutCirc)
        .Value("easeInOutCirc", Ease::easeInOutCirc)
        .Value("linear", Ease::linear)
        .Value("spring", Ease::spring)
        .Value("easeInBounce", Ease::easeInBounce)
        .Value("easeOutBounce", Ease::easeOutBounce)
        .Value("easeInOutBounce", Ease::easeInOutBounce)
        .Value("easeInBack", Ease::easeInBack)
        .Value("easeOutBack", Ease::easeOutBack)
        .Value("easeInOutBack", Ease::easeInOutBack)
        .Value("easeInElastic", Ease::easeInElastic)
        .Value("easeOutElastic", Ease::easeOutElastic)
        .Value("easeInOutElastic", Ease::easeInOutElastic)
        .Value("punch", Ease::punch);
}

// Only names the loop modes for scripts; no function of EaseTool takes one.
void EaseTool_LoopTypeWrap::Register(KestroLua::Registrar& reg) {
    using Loop = EaseTool::LoopType;
    reg.Enum<Loop>("LoopType")
        .Value("none", Loop::none)
        .Value("loop", Loop::loop)
        .Value("pingPong", Loop::pingPong);
}
