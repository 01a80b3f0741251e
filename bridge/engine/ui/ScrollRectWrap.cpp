#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/UiEventStack.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/ScrollRect.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

ScrollRect::ScrollbarVisibility Visibility(int v) {
    return EnumInRange<ScrollRect::ScrollbarVisibility>(v, 2, "scroll bar visibility");
}

}  // namespace

void ScrollRectWrap::Register(Registrar& reg) {
    auto cls = reg.Class<ScrollRect, Behaviour>("ScrollRect");
    cls.Property("content", &ScrollRect::content,
                 [](ScrollRect& s, RectTransform* r) { s.setContent(Ref<RectTransform>(r)); })
        .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::setHorizontal)
        .Property("vertical", &ScrollRect::vertical, &ScrollRect::setVertical)
        .Property(
            "movementType", &ScrollRect::movementType,
            [](ScrollRect& s, int t) { s.setMovementType(EnumInRange<MovementType>(t, 2, "movement type")); })
        .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::setElasticity)
        .Property("inertia", &ScrollRect::inertia, &ScrollRect::setInertia)
        .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::setDecelerationRate)
        .Property("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::setScrollSensitivity)
        .Property("viewport", &ScrollRect::viewport,
                  [](ScrollRect& s, RectTransform* r) { s.setViewport(Ref<RectTransform>(r)); })
        .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar,
                  [](ScrollRect& s, ObjectArg<Scrollbar> b) { s.setHorizontalScrollbar(std::move(b.value)); })
        .Property("verticalScrollbar", &ScrollRect::verticalScrollbar,
                  [](ScrollRect& s, ObjectArg<Scrollbar> b) { s.setVerticalScrollbar(std::move(b.value)); })
        .Property("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility,
                  [](ScrollRect& s, int v) { s.setHorizontalScrollbarVisibility(Visibility(v)); })
        .Property("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility,
                  [](ScrollRect& s, int v) { s.setVerticalScrollbarVisibility(Visibility(v)); })
        .Property("horizontalScrollbarSpacing", &ScrollRect::horizontalScrollbarSpacing,
                  &ScrollRect::setHorizontalScrollbarSpacing)
        .Property("verticalScrollbarSpacing", &ScrollRect::verticalScrollbarSpacing,
                  &ScrollRect::setVerticalScrollbarSpacing)
        .Property("onValueChanged", &EventProperty<&ScrollRect::onValueChanged>)
        .Property("velocity", &ScrollRect::velocity, &ScrollRect::setVelocity)
        .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::setNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::setHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::setVerticalNormalizedPosition)
        .Property("viewRect", &ScrollRect::viewRect)
        .Method("StopMovement", &ScrollRect::StopMovement);
    cls.Enum<MovementType>("MovementType")
        .Value("Unrestricted", MovementType::Unrestricted)
        .Value("Elastic", MovementType::Elastic)
        .Value("Clamped", MovementType::Clamped);
    cls.Enum<ScrollRect::ScrollbarVisibility>("ScrollbarVisibility")
        .Value("Permanent", ScrollRect::ScrollbarVisibility::Permanent)
        .Value("AutoHide", ScrollRect::ScrollbarVisibility::AutoHide)
        .Value("AutoHideAndExpandViewport", ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport);
}

}  // namespace KestroLua
