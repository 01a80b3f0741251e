#include "bridge/Bridge.h"
#include "bridge/engine/ui/SelectableMembers.h"
#include "bridge/engine/ui/UiEventStack.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/Button.h"

namespace KestroLua {

using namespace KestroEngine;

void ButtonWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Button, Behaviour>("Button");
    SelectableMembers(cls).Property("onClick", &EventProperty<&Button::onClick>);
}

}  // namespace KestroLua
