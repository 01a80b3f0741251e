/*
 * Registers animation clips for scripts as a class derived from Object, with length and legacy
 * given only a getter. Assigning wrapMode goes through WrapModeArg, so an unlisted number is
 * refused before the clip changes.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/AnimationArgs.h"
#include "bridge/engine/AnimationWraps.h"
#include "engine/scene/AnimationClip.h"

namespace KestroLua {

using namespace KestroEngine;

void AnimationClipWrap::Register(Registrar& reg) {
    reg.Class<AnimationClip, Object>("AnimationClip")
        .Property("length", &AnimationClip::length)
        .Property("frameRate", &AnimationClip::frameRate, &AnimationClip::setFrameRate)
        .Property("wrapMode", &AnimationClip::wrapMode,
                  [](AnimationClip& c, WrapMode mode) { c.setWrapMode(WrapModeArg(mode)); })
        .Property("legacy", &AnimationClip::legacy);
}

}  // namespace KestroLua
