#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/SelectableMembers.h"
#include "bridge/engine/ui/UiEventStack.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/Slider.h"

namespace KestroLua {

using namespace KestroEngine;

void SliderWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Slider, Behaviour>("Slider");
    SelectableMembers(cls)
        .Property("value", &Slider::value, &Slider::setValue)
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue)
        .Property("minValue", &Slider::minValue, &Slider::setMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .Property("direction", &Slider::direction,
                  [](Slider& s, int d) { s.setDirection(EnumInRange<Slider::Direction>(d, 3, "direction")); })
        .Property("fillRect", &Slider::fillRect,
                  [](Slider& s, RectTransform* r) { s.setFillRect(Ref<RectTransform>(r)); })
        .Property("handleRect", &Slider::handleRect,
                  [](Slider& s, RectTransform* r) { s.setHandleRect(Ref<RectTransform>(r)); })
        .Property("onValueChanged", &EventProperty<&Slider::onValueChanged>)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    cls.Enum<Slider::Direction>("Direction")
        .Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
}

}  // namespace KestroLua
