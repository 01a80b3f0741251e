#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/SelectableMembers.h"
#include "bridge/engine/ui/UiEventStack.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace KestroLua {

using namespace KestroEngine;

void ToggleWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Toggle, Behaviour>("Toggle");
    SelectableMembers(cls)
        .Property("isOn", &Toggle::isOn, &Toggle::setIsOn)
        .Property("group", &Toggle::group,
                  [](Toggle& t, ObjectArg<ToggleGroup> g) { t.setGroup(g.value.get()); })
        .Property("toggleTransition", &Toggle::toggleTransition,
                  [](Toggle& t, int v) {
                      t.setToggleTransition(EnumInRange<Toggle::ToggleTransition>(v, 1, "toggle transition"));
                  })
        .Property("graphic", &Toggle::graphic, [](Toggle& t, Graphic* g) { t.setGraphic(Ref<Graphic>(g)); })
        .Property("onValueChanged", &EventProperty<&Toggle::onValueChanged>)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    cls.Enum<Toggle::ToggleTransition>("ToggleTransition")
        .Value("None", Toggle::ToggleTransition::None)
        .Value("Fade", Toggle::ToggleTransition::Fade);
}

}  // namespace KestroLua
