/*
 * Publishes the static conversions of ScreenTool to scripts. Each lambda takes the broad engine
 * type a script passes (Component or Transform), narrows it through WrapArgs or RectArg, and
 * forwards to the function of the same name. Rectangles are offered in their Vector4 form.
 */
#include "ui/ScreenToolWrap.h"

#include "bridge/Bridge.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenTool.h"
#include "ui/WrapArgs.h"

using namespace KestroEngine;

namespace {

// Narrows a script's Transform to the RectTransform the conversions need. The index is the
// argument's position in the script call, counted from 1, and must follow the lambda's parameter
// order.
const RectTransform& RectArg(Transform* t, int index) {
    return WrapArgs::Required<RectTransform>(t, index, "RectTransform");
}

}  // namespace

void ScreenToolWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<ScreenTool>("ScreenTool")
        .Static("WorldToScreenPos",
                [](Vector3 worldPos, Component* camera, bool cullBack) {
                    // The camera is the second script argument, hence the 2.
                    return ScreenTool::WorldToScreenPos(worldPos, WrapArgs::As<Camera>(camera, 2, "Camera"),
                                                        cullBack);
                })
        .Static("ScreenToWorldPos",
                [](Vector3 screenPos, Component* camera) {
                    return ScreenTool::ScreenToWorldPos(screenPos, WrapArgs::As<Camera>(camera, 2, "Camera"));
                })
        .Static("ToTopUiCenterPosByPoint",
                [](Vector3 screenPos) { return ScreenTool::ToTopUiCenterPosByPoint(screenPos); })
        .Static("ToTopUiCenterPos",
                [](Transform* rt) { return ScreenTool::ToTopUiCenterPos(RectArg(rt, 1)); })
        .Static("ToTopUiLeftBottomPos",
                [](Transform* rt, bool relative) {
                    return ScreenTool::ToTopUiLeftBottomPos(RectArg(rt, 1), relative);
                })
        .Static("ToSmallMapUiPos",
                [](Vector3 worldPos, Vector2 worldCenter, Vector2 worldSize, Transform* mapRt) {
                    // The map widget comes fourth, after three value arguments.
                    return ScreenTool::ToSmallMapUiPos(worldPos, worldCenter, worldSize, RectArg(mapRt, 4));
                })
        .Static("ToSmallMapUiDir", [](Quaternion worldDir) { return ScreenTool::ToSmallMapUiDir(worldDir); })
        .Static("ToTopUiCenterVec4",
                [](Transform* rt) { return ScreenTool::ToTopUiCenterVec4(RectArg(rt, 1)); })
        .Static("ToTopUiLeftBottomVec4",
                [](Transform* rt, bool relative) {
                    return ScreenTool::ToTopUiLeftBottomVec4(RectArg(rt, 1), relative);
                })
        .Static("CalculateRelativeRectTransformBounds",
                [](Transform* parent) {
                    // The callee takes a reference, so nil has to be turned into a script error
                    // before the dereference.
                    if (!parent) throw KestroLua::ArgError(1, "Transform expected, got nil");
                    return ScreenTool::CalculateRelativeRectTransformBounds(*parent);
                })
        .StaticField("scaleFactor", &ScreenTool::scaleFactor)
        .StaticProperty("scaleWidth", &ScreenTool::scaleWidth)
        .StaticProperty("scaleHeight", &ScreenTool::scaleHeight)
        .StaticProperty("clipScaleWidth", &ScreenTool::clipScaleWidth)
        .StaticProperty("clipScaleHeight", &ScreenTool::clipScaleHeight);
}
