/*
 * Checks animation enumerations that arrive from scripts, where a number outside the named values
 * could otherwise be cast to the enum. Each function returns its input unchanged or throws an
 * ArgError with the number received.
 */
#pragma once

#include <string>

#include "bridge/LuaError.h"
#include "engine/scene/AnimationTypes.h"

// The animation enumerations from scripts: only their named values pass.
namespace KestroLua {

// The values are single bits, not a range, so 3 is refused although it lies between accepted ones.
inline KestroEngine::WrapMode WrapModeArg(KestroEngine::WrapMode mode, int arg = 1) {
    const int v = static_cast<int>(mode);
    if (v != 0 && v != 1 && v != 2 && v != 4 && v != 8)
        throw ArgError(arg, "wrap mode must be 0, 1, 2, 4 or 8, got " + std::to_string(v));
    return mode;
}

inline KestroEngine::PlayMode PlayModeArg(KestroEngine::PlayMode mode, int arg) {
    const int v = static_cast<int>(mode);
    if (v != 0 && v != 4) throw ArgError(arg, "play mode must be 0 or 4, got " + std::to_string(v));
    return mode;
}

inline KestroEngine::QueueMode QueueModeArg(KestroEngine::QueueMode mode, int arg) {
    const int v = static_cast<int>(mode);
    if (v != 0 && v != 2) throw ArgError(arg, "queue mode must be 0 or 2, got " + std::to_string(v));
    return mode;
}

// Errors always name argument 1, so the mode is expected to come first.
inline KestroEngine::AnimationBlendMode BlendModeArg(KestroEngine::AnimationBlendMode mode) {
    const int v = static_cast<int>(mode);
    if (v != 0 && v != 1) throw ArgError(1, "blend mode must be 0 or 1, got " + std::to_string(v));
    return mode;
}

}  // namespace KestroLua
