#pragma once

#include "engine/ui/CanvasElement.h"

namespace KestroEngine {

// Rebuilds what changed, once per frame in the BeforeEndOfFrame stage: first the layout roots (pre-layout,
// layout, post-layout, shallowest first), then the clipping of rectangle masks, then the graphics
// (pre-render, late pre-render).
//
// Marks made while a pass runs are dropped, as the usual engine does: a layout root marked during the layout
// pass, or a graphic marked during the graphic pass, is not queued again (the pass already covers what its
// own changes imply). Layout changes during the layout pass may still dirty graphics for the graphic pass.
class CanvasUpdateRegistry {
public:
    // False when already queued or dropped by the rule above.
    static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement& element);
    static bool TryRegisterCanvasElementForGraphicRebuild(ICanvasElement& element);
    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement& element) {
        TryRegisterCanvasElementForLayoutRebuild(element);
    }
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement& element) {
        TryRegisterCanvasElementForGraphicRebuild(element);
    }
    static void UnRegisterCanvasElementForRebuild(ICanvasElement& element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();
    // Runs the rebuild now (Canvas::ForceUpdateCanvases); nothing while a rebuild runs.
    static void PerformUpdate();
};

}  // namespace KestroEngine
