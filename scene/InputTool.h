#pragma once

#include "engine/math/Vector2.h"

// Did a pointer go down or up this frame, and where, in centre-origin canvas units. Only one pointer is
// reported a frame: the lowest-numbered matching touch, the mouse only when no touch matches.
class InputTool {
public:
    // A touch that began, else mouse button 0, 1 or 2 pressed; (0, 0) with false.
    static bool CheckAnyTouchDown(KestroEngine::Vector2& adjustTouchPos);
    // A touch that ended (a cancelled one does not count), else a mouse button released.
    static bool CheckAnyTouchUp(KestroEngine::Vector2& adjustTouchPos);
};
