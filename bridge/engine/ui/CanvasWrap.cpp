#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

void SetRenderMode(Canvas& canvas, int mode) {
    canvas.setRenderMode(EnumInRange<RenderMode>(mode, 2, "render mode"));
}

}  // namespace

void CanvasWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Canvas, Behaviour>("Canvas");
    cls.Property("renderMode", &Canvas::renderMode, &SetRenderMode)
        .Property("worldCamera", &Canvas::worldCamera,
                  [](Canvas& c, ObjectArg<Camera> camera) { c.setWorldCamera(camera.value.get()); })
        .Property("planeDistance", &Canvas::planeDistance, &Canvas::setPlaneDistance)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder)
        .Property("sortingLayerID", &Canvas::sortingLayerID, &Canvas::setSortingLayerID)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting)
        .Property("pixelPerfect", &Canvas::pixelPerfect, &Canvas::setPixelPerfect)
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor)
        .Property("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit,
                  &Canvas::setReferencePixelsPerUnit)
        .Property("isRootCanvas", &Canvas::isRootCanvas)
        .Property("rootCanvas", &Canvas::rootCanvas)
        .Static<&Canvas::ForceUpdateCanvases>("ForceUpdateCanvases");
    cls.Enum<RenderMode>("RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
}

}  // namespace KestroLua
