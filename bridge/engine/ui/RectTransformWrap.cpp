#include <array>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/RectTransform.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

std::vector<Vector3> Corners(const std::array<Vector3, 4>& c) {
    return {c.begin(), c.end()};
}

RectTransform::Axis CheckAxis(int axis) {
    return EnumInRange<RectTransform::Axis>(axis, 1, "axis", 2);
}
RectTransform::Edge CheckEdge(int edge) {
    return EnumInRange<RectTransform::Edge>(edge, 3, "edge", 2);
}

}  // namespace

void RectTransformWrap::Register(Registrar& reg) {
    auto cls = reg.Class<RectTransform, Transform>("RectTransform");
    cls.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D,
                  &RectTransform::setAnchoredPosition3D)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax)
        .Property("rect", &RectTransform::rect)
        .Method("GetLocalCorners", [](const RectTransform& rt) { return Corners(rt.GetLocalCorners()); })
        .Method("GetWorldCorners", [](const RectTransform& rt) { return Corners(rt.GetWorldCorners()); })
        .Method("SetSizeWithCurrentAnchors",
                [](RectTransform& rt, int axis, float size) {
                    rt.SetSizeWithCurrentAnchors(CheckAxis(axis), size);
                })
        .Method("SetInsetAndSizeFromParentEdge",
                [](RectTransform& rt, int edge, float inset, float size) {
                    rt.SetInsetAndSizeFromParentEdge(CheckEdge(edge), inset, size);
                })
        .Method("ForceUpdateRectTransforms", &RectTransform::ForceUpdateRectTransforms);
    cls.Enum<RectTransform::Edge>("Edge")
        .Value("Left", RectTransform::Edge::Left)
        .Value("Right", RectTransform::Edge::Right)
        .Value("Top", RectTransform::Edge::Top)
        .Value("Bottom", RectTransform::Edge::Bottom);
    cls.Enum<RectTransform::Axis>("Axis")
        .Value("Horizontal", RectTransform::Axis::Horizontal)
        .Value("Vertical", RectTransform::Axis::Vertical);
}

}  // namespace KestroLua
